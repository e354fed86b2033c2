/*
 * Gives each test an empty temporary directory, helpers to write and read files in it, and a way
 * to run the program there. Tests can therefore use short relative names in their options and
 * expect output files beside their input.
 */
#pragma once

#include "run_command.hpp"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace gradijent::test {

// Task 7 as the save dialog writes it.
inline const std::string kFile7 =
    "brojzad\r\n7\r\nfccilja\r\n-X^2-Y^2+4X+6Y\r\nogranicenja\r\nX+Y<=3\r\n"
    "poctacx\r\n0\r\npoctacy\r\n0\r\ntacnost\r\n0.001\r\nkonstanta\r\n10\r\n";

// A fresh directory of its own for every test, where gradijent-cli runs; removed
// afterwards.
class CliDirectory : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gradijent-cli-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so it needs a writable buffer, and dir_ can
        // be set only after it succeeds.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    // A file that does not exist reads as an empty string.
    std::string Read(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    CommandResult Run(const std::vector<std::string>& args) {
        return RunCommand(GRADIJENT_CLI_PATH, args, dir_.string());
    }

    std::filesystem::path dir_;
};

} // namespace gradijent::test
