/*
 * Runs programs for the tests by fork and execv, with no shell between them and their arguments.
 * RunCommand and RunCommandWithInput share RunWithInput, which sends the child's output to
 * temporary files, waits for the child to end and only then reads them back. StartCommand neither
 * waits nor collects anything: the caller supplies the descriptors and must reap the process it
 * gets back.
 */
#include "run_command.hpp"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace gradijent::test {

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The program with standard input read from inputPath (/dev/null when empty).
CommandResult RunWithInput(const std::string& program, const std::vector<std::string>& args,
                           const std::string& directory, std::optional<uid_t> user,
                           const std::string& inputPath) {
    // Files, unlike pipes, cannot fill up and block the child, so the parent can wait first and
    // read afterwards.
    char outName[] = "/tmp/gradijent-cli-out-XXXXXX";
    char errName[] = "/tmp/gradijent-cli-err-XXXXXX";
    const int outFd = mkstemp(outName);
    const int errFd = mkstemp(errName);
    CommandResult result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(outFd, 1);
        dup2(errFd, 2);
        const int input = open(inputPath.empty() ? "/dev/null" : inputPath.c_str(), O_RDONLY);
        dup2(input, 0);
        if (chdir(directory.c_str()) != 0) {
            _exit(127);
        }
        // Groups go before the user: once setuid has given up root, the process may no longer
        // change them.
        if (user && (setgroups(0, nullptr) != 0 || setgid(*user) != 0 || setuid(*user) != 0)) {
            _exit(126);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; _exit keeps the child from flushing stdio buffers and
        // running exit handlers copied from the test.
        _exit(127);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    // A child ended by a signal has no exit code and is reported as -1.
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    close(outFd);
    close(errFd);
    result.out = Slurp(outName);
    result.err = Slurp(errName);
    std::remove(outName);
    std::remove(errName);
    return result;
}

} // namespace

pid_t StartCommand(const std::string& program, const std::vector<std::string>& args,
                   const ChildStreams& streams) {
    const pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    const int standard[] = {streams.in, streams.out, streams.err};
    for (int fd = 0; fd < 3; ++fd) {
        if (standard[fd] >= 0) {
            dup2(standard[fd], fd);
        }
    }
    // Closing comes after the dup2 calls, so a descriptor may be in both lists: with out = 5 and 5
    // in closed, the copy at 1 stays open.
    for (const int fd : streams.closed) {
        close(fd);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

CommandResult RunCommand(const std::string& program, const std::vector<std::string>& args,
                         const std::string& directory, std::optional<uid_t> user) {
    return RunWithInput(program, args, directory, user, "");
}

CommandResult RunCommandWithInput(const std::string& program, const std::vector<std::string>& args,
                                  const std::string& input, const std::string& directory) {
    char inName[] = "/tmp/gradijent-cli-in-XXXXXX";
    const int inFd = mkstemp(inName);
    // The temporary stream is destroyed at the end of this statement, so the text is in the file
    // before the child opens it.
    std::ofstream(inName, std::ios::binary) << input;
    close(inFd);
    CommandResult result = RunWithInput(program, args, directory, std::nullopt, inName);
    std::remove(inName);
    return result;
}

} // namespace gradijent::test
