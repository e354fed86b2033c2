// Ctrl+C sent as a real SIGINT to gradijent-cli practice while it waits for an answer on a
// standard input that stays open: the session ends as at the end of input, with its
// summary, its save and status 0.
#if !defined(_WIN32)

#include "cli_directory.hpp"
#include "run_command.hpp"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace gradijent {
namespace {

using test::CliDirectory;
using test::kCli;
using test::StartCommand;
using Args = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

struct Ended {
    bool exited = false; // ended by itself within a minute of the signal
    int status = -1;
    std::string out;
};

// Starts the command with a pipe as its standard input, writes the answers, waits until
// its output ends with `waiting` (the question it then waits on), sends SIGINT and reads on
// until it ends; the pipe stays open the whole time.
Ended InterruptAtQuestion(const Args& args, const std::string& answers,
                          const std::string& waiting) {
    int in[2];
    int out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) {
        return {};
    }
    const pid_t child = StartCommand(kCli, args, {in[0], out[1], out[1], {in[1], out[0]}});
    ::close(in[0]);
    ::close(out[1]);
    if (!answers.empty() &&
        ::write(in[1], answers.data(), answers.size()) != static_cast<ssize_t>(answers.size())) {
        ::kill(child, SIGKILL);
    }
    Ended ended;
    bool signalled = false;
    Clock::time_point deadline = Clock::now() + std::chrono::minutes(1);
    while (Clock::now() < deadline) {
        if (!signalled && ended.out.ends_with(waiting)) {
            ::kill(child, SIGINT);
            signalled = true;
            deadline = Clock::now() + std::chrono::minutes(1);
        }
        pollfd fd{out[0], POLLIN, 0};
        ::poll(&fd, 1, 50);
        if ((fd.revents & (POLLIN | POLLHUP)) == 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        ended.out.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    ::close(in[1]);
    ::close(out[0]);
    ended.exited = signalled && WIFEXITED(status);
    ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ended;
}

struct InterruptRow {
    const char* when;
    std::string answers;
    std::string waiting;              // how the output ends only once all answers are taken
    std::vector<std::string> summary; // the summary's lines after its heading
    std::string saved;                // the answers the save holds
};

TEST_F(CliDirectory, PracticeCtrlCEndsWithTheSummaryAndTheSave) {
    const InterruptRow rows[] = {
        {"at the first question", "", "F(X0,Y0)=", {}, ""},
        {"after a right answer",
         "6\n",
         "dF/dX clana X^2=",
         {"F u pocetnoj tacki: 1 / 0 / 0 / 0"},
         "odgovor=6\n"},
        {"after a wrong number and a hint",
         "6\n4\n4\n2\n?\n",
         // The hint's end before the question: the same question asked before the hint
         // is answered from the pipe at once.
         "Y0=1.\ndF/dY clana +2Y^2=",
         {"F u pocetnoj tacki: 1 / 0 / 0 / 0", "clan izvoda: 1 / 0 / 0 / 0",
          "gradijent (dx, dy): 1 / 0 / 0 / 0"},
         "odgovor=6\nodgovor=4\nodgovor=4\nodgovor=2\nodgovor=?\n"},
    };
    int number = 0;
    for (const InterruptRow& row : rows) {
        const std::string name = "vjezba" + std::to_string(++number) + ".txt";
        const std::string save = (dir_ / name).string();
        const Args args{"practice", "--objective", "X^2+2Y^2", "--constraint",
                        "X+Y<=10",  "--x0",        "2",        "--y0",
                        "1",        "--accuracy",  "10",       "--constant",
                        "1",        "--min",       "--save",   save};
        const Ended ended = InterruptAtQuestion(args, row.answers, row.waiting);
        ASSERT_TRUE(ended.exited) << row.when << ": did not end after SIGINT\n" << ended.out;
        EXPECT_EQ(ended.status, 0) << row.when << "\n" << ended.out;
        std::string summary = row.waiting + "\nVjezba je prekinuta.\nSazetak po vrsti koraka "
                                            "(tacno odmah / uz pomoc / pokazano / ostalo "
                                            "pogresno):\n";
        for (const std::string& line : row.summary) {
            summary += line + "\n";
        }
        EXPECT_TRUE(ended.out.ends_with(summary)) << row.when << "\n" << ended.out;
        const std::string text = Read(name);
        EXPECT_TRUE(text.ends_with("tolerancija=0\n" + row.saved)) << row.when << "\n" << text;
    }
}

} // namespace
} // namespace gradijent

#endif
