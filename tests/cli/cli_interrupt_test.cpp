// Ctrl+C sent as a real SIGINT to a running gradijent-cli: every phase of a long command
// ends with what it has and the status of a stopped run.
#if !defined(_WIN32)

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace gradijent {
namespace {

using Args = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

using test::kCli;
using test::StartCommand;

// The penalised run of 3336 iterations that stops at the bound on terms; its working
// takes many seconds to write.
const Args kLongRun = {"solve", "--objective", "-X^2+Y", "--constraint", "X+Y<=0.5", "--x0",
                       "0.5",   "--y0",        "0",      "--accuracy",   "0",        "--constant",
                       "0"};

struct Stopped {
    int status = -1;
    std::string err;
    bool ended = false;
};

// Starts the command, waits until its standard output holds `marker` (or, with an empty
// marker, for `delay`), sends SIGINT and reads on until it ends. A command that does not
// end within a minute of the signal is killed and reported as not ended.
Stopped InterruptWhen(const Args& args, const std::string& marker,
                      std::chrono::milliseconds delay) {
    int out[2];
    int err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) {
        return {};
    }
    const pid_t child = StartCommand(kCli, args, {-1, out[1], err[1], {out[0], err[0]}});
    ::close(out[1]);
    ::close(err[1]);
    Stopped result;
    std::string seen;
    bool signalled = false;
    const Clock::time_point start = Clock::now();
    Clock::time_point sent{};
    bool outOpen = true;
    bool errOpen = true;
    while (outOpen || errOpen) {
        const bool due =
            marker.empty() ? Clock::now() - start >= delay : seen.find(marker) != std::string::npos;
        if (!signalled && due) {
            ::kill(child, SIGINT);
            signalled = true;
            sent = Clock::now();
        }
        if (signalled && Clock::now() - sent > std::chrono::minutes(1)) {
            ::kill(child, SIGKILL);
            break;
        }
        pollfd fds[2] = {{outOpen ? out[0] : -1, POLLIN, 0}, {errOpen ? err[0] : -1, POLLIN, 0}};
        ::poll(fds, 2, 10);
        char buffer[65536];
        for (int i = 0; i < 2; ++i) {
            if ((fds[i].revents & (POLLIN | POLLHUP)) == 0) {
                continue;
            }
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                (i == 0 ? outOpen : errOpen) = false;
            } else if (i == 0) {
                // Only the tail matters for the marker; the output may be large.
                seen.append(buffer, static_cast<std::size_t>(n));
                if (seen.size() > 1 << 20) {
                    seen.erase(0, seen.size() - 4096);
                }
            } else {
                result.err.append(buffer, static_cast<std::size_t>(n));
            }
        }
    }
    ::close(out[0]);
    ::close(err[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    result.ended = signalled && WIFEXITED(status);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

struct InterruptRow {
    const char* when;
    Args extra;
    std::string marker;
    std::string errEnd; // how standard error ends
};

TEST(Interrupt, EndsEveryPhaseOfALongSolve) {
    const InterruptRow rows[] = {
        {"while the working is written",
         {"--trace"},
         "\nIteracija 3:\n",
         "Ispis je prekinut (Ctrl+C).\n"},
        {"while the working is gathered for JSON",
         {"--trace", "--json"},
         "",
         "Ispis je prekinut (Ctrl+C).\n"},
    };
    for (const InterruptRow& row : rows) {
        Args args = kLongRun;
        args.insert(args.end(), row.extra.begin(), row.extra.end());
        // The JSON report is written only at its end: the signal comes once the solve
        // (about a second) is over, long before the working of 3336 iterations is.
        const Stopped stopped = InterruptWhen(args, row.marker, std::chrono::milliseconds(6000));
        ASSERT_TRUE(stopped.ended) << row.when << ": did not end after SIGINT";
        EXPECT_EQ(stopped.status, 4) << row.when << "\n" << stopped.err;
        EXPECT_TRUE(stopped.err.ends_with(row.errEnd)) << row.when << "\n" << stopped.err;
    }
}

} // namespace
} // namespace gradijent

#endif
