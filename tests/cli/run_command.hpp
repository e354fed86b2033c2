#pragma once

#include <string>
#include <vector>

namespace gradijent::test {

struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a program with arguments (no shell) in a directory and collects its
// exit status, standard output and standard error.
CommandResult RunCommand(const std::string& program, const std::vector<std::string>& args,
                         const std::string& directory = ".");

} // namespace gradijent::test
