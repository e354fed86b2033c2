#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace gradijent::testing {

// Every file test runs in a fresh empty directory of its own, entered as the current
// directory (the storage works on relative names) and removed afterwards.
class ScratchDirTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
// The names in the current directory, sorted.
std::vector<std::string> DirectoryEntries();

} // namespace gradijent::testing
