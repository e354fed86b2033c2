#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace gradijent::test {

struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a program with arguments (no shell) in a directory and collects its
// exit status, standard output and standard error. With a user (the tests run as root),
// the program runs as that user and group instead; status 126 says it could not.
CommandResult RunCommand(const std::string& program, const std::vector<std::string>& args,
                         const std::string& directory = ".",
                         std::optional<uid_t> user = std::nullopt);

// RunCommand with the text as the program's standard input.
CommandResult RunCommandWithInput(const std::string& program, const std::vector<std::string>& args,
                                  const std::string& input, const std::string& directory = ".");

// The standard streams of a program started on its own: a descriptor each, -1 for the
// test's own. Every descriptor in `closed` is closed in the program (the test's ends of
// its pipes), so the test sees the end of a pipe the program closes.
struct ChildStreams {
    int in = -1;
    int out = -1;
    int err = -1;
    std::vector<int> closed;
};

// Starts a program with arguments (no shell) on those streams and returns at once: its
// process id, for the test to signal and wait for.
pid_t StartCommand(const std::string& program, const std::vector<std::string>& args,
                   const ChildStreams& streams);

#ifdef GRADIJENT_CLI_PATH
// The built gradijent-cli the tests run.
inline const std::string kCli = GRADIJENT_CLI_PATH;
#endif

} // namespace gradijent::test
