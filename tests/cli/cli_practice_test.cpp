#include "cli_directory.hpp"
#include "run_command.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gradijent {
namespace {

using test::CliDirectory;
using test::RunCommand;
using test::RunCommandWithInput;
using Args = std::vector<std::string>;

using test::kCli;

// The README's worked example: min X^2+2Y^2 with X+Y<=10 from (2,1), accuracy 10, K=1.
Args WorkedExample(const std::string& command, const Args& more = {}) {
    Args args{command, "--objective", "X^2+2Y^2",   "--constraint", "X+Y<=10",    "--x0", "2",
              "--y0",  "1",           "--accuracy", "10",           "--constant", "1",    "--min"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Its log's numbers, the terms by hand (2X=4, 4Y=4), and on the line X=2+4h, Y=1+4h:
// F(h)=6+32h+48h^2, so A=32, B=96.
const std::string kRightAnswers =
    "6\n4\n4\n4\n4\n4\n4\n32\n96\n-0.33333\n0.66667\n-0.33333\n0.66667\n5.33333\n";

TEST(CliPractice, WorkedExampleEveryAnswerRight) {
    const auto result = RunCommandWithInput(kCli, WorkedExample("practice"), kRightAnswers);
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    EXPECT_EQ(Count(lines, "tacno"), 14) << result.out;
    EXPECT_EQ(Count(lines, "pogresno"), 0);
    // The script's answers echoed after each question, and the procedure's end.
    EXPECT_EQ(Count(lines, "F(X0,Y0)=6"), 1);
    EXPECT_EQ(Count(lines, "dF/dY clana +2Y^2=4"), 1);
    EXPECT_EQ(Count(lines, "| F(X1,Y1)-F(X0,Y0) |=5.33333<=10"), 1);
    EXPECT_EQ(Count(lines, "Kraj algoritma !"), 1);
    EXPECT_EQ(Count(lines, "Kraj vjezbe."), 1);
    EXPECT_EQ(Count(lines, "clan izvoda: 2 / 0 / 0 / 0"), 1);
    EXPECT_EQ(Count(lines, "dF/dh (A, B): 2 / 0 / 0 / 0"), 1);
    EXPECT_EQ(lines.back(), "uslov za kraj: 1 / 0 / 0 / 0");
}

// dF/dY of 2Y^2 written as 2: wrong, the hint names the term, the rule is 2aY, and after
// an empty line (going on with 2) dy=2 is consistent.
TEST(CliPractice, WrongTermCarriedForward) {
    const auto result =
        RunCommandWithInput(kCli, WorkedExample("practice"), "6\n4\n4\n2\n?\n??\n\n2\n");
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    const std::vector<std::string> expected{
        "dF/dY clana +2Y^2=2",
        "pogresno",
        "dF/dY clana +2Y^2=?",
        "Pogledaj clan +2Y^2: njegov izvod po Y u tacki X0=2 ; Y0=1.",
        "dF/dY clana +2Y^2=??",
        "dF/dY od aY^2 je 2aY (ovdje a=2)",
        "dF/dY clana +2Y^2=",
        "Nastavljas sa svojim brojem 2.",
        "dy=2",
        "dosljedno, tacno je 4.00000",
    };
    const auto at = std::search(lines.begin(), lines.end(), expected.begin(), expected.end());
    EXPECT_NE(at, lines.end()) << result.out;
    EXPECT_EQ(Count(lines, "Vjezba je prekinuta."), 1);
    EXPECT_EQ(Count(lines, "clan izvoda: 1 / 0 / 0 / 1"), 1) << result.out;
}

// Task 7 (max -X^2-Y^2+4X+6Y, X+Y<=3, K=10 as stored): its first move leaves X+Y<=3, so
// after the stopping test the terms of K*g^2 = 10(X+Y-3)^2 are asked; every value shown.
TEST_F(CliDirectory, PracticeOnAPenalisedStoredTaskAsksThePenalty) {
    Write("zad7.txt", test::kFile7);
    Write("imenaZad.txt", "7\r\n");
    std::string input;
    for (int i = 0; i < 30; ++i) {
        input += "!\n";
    }
    const auto result = RunCommandWithInput(kCli, {"practice", "--task", "7"}, input, dir_);
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    const std::vector<std::string> penalty{
        "kazna, koeficijent uz X^2=!", "pokazano, tacno je 10.00000",
        "kazna, koeficijent uz XY=!",  "pokazano, tacno je 20.00000",
        "kazna, koeficijent uz Y^2=!", "pokazano, tacno je 10.00000",
        "kazna, koeficijent uz X=!",   "pokazano, tacno je -60.00000",
        "kazna, koeficijent uz Y=!",   "pokazano, tacno je -60.00000",
        "kazna, slobodni clan=!",      "pokazano, tacno je 90.00000",
    };
    EXPECT_NE(std::search(lines.begin(), lines.end(), penalty.begin(), penalty.end()), lines.end())
        << result.out;
    EXPECT_EQ(Count(lines, "g1=X+Y-3"), 1) << result.out;
}

// Saved after two answers and resumed: the same next question, and the answers so far
// counted in the summary.
TEST_F(CliDirectory, SaveAndResumeAskTheSameNextQuestion) {
    const std::string saved = (dir_ / "vjezba.txt").string();
    const auto first =
        RunCommandWithInput(kCli, WorkedExample("practice", {"--save", saved}), "6\n?\n4\n", dir_);
    ASSERT_EQ(first.status, 0) << first.err;
    const auto second = RunCommandWithInput(kCli, {"practice", "--resume", saved}, "", dir_);
    ASSERT_EQ(second.status, 0) << second.err;
    const std::vector<std::string> a = Lines(first.out);
    const std::vector<std::string> b = Lines(second.out);
    const auto before = [](const std::vector<std::string>& lines) {
        const auto end = std::find(lines.begin(), lines.end(), "Vjezba je prekinuta.");
        return end == lines.begin() || end == lines.end() ? std::string() : *(end - 1);
    };
    EXPECT_EQ(before(a), "dx=");
    EXPECT_EQ(before(b), "dx=");
    EXPECT_EQ(Count(b, "Nastavak snimljene vjezbe (3 odgovora)."), 1) << second.out;
    EXPECT_EQ(Count(b, "clan izvoda: 0 / 1 / 0 / 0"), 1) << second.out;
    // The resumed session goes on to the end with the rest of the right answers.
    const auto third =
        RunCommandWithInput(kCli, {"practice", "--resume", saved},
                            kRightAnswers.substr(std::string("6\n4\n").size()), dir_);
    EXPECT_EQ(third.status, 0) << third.err;
    EXPECT_EQ(Count(Lines(third.out), "Kraj vjezbe."), 1) << third.out;
}

TEST(CliPractice, EndOfInputEndsWithTheSummary) {
    const auto result = RunCommandWithInput(kCli, WorkedExample("practice"), "");
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(lines[lines.size() - 2], "Vjezba je prekinuta.");
    EXPECT_EQ(lines.back(),
              "Sazetak po vrsti koraka (tacno odmah / uz pomoc / pokazano / ostalo pogresno):");
}

TEST_F(CliDirectory, PracticeStatuses) {
    Write("bad.txt", "gradijent vjezba 1\nboja=plava\n");
    struct Row {
        const char* name;
        Args args;
        int status;
        std::string err; // a text standard error holds
    };
    const std::vector<Row> rows{
        {"a stored task that is not there", {"practice", "--task", "9"}, 2, ""},
        {"a bad tolerance", WorkedExample("practice", {"--tolerance", "-1"}), 2, "--tolerance"},
        {"task options with --resume", WorkedExample("practice", {"--resume", "bad.txt"}), 2,
         "--resume"},
        {"a saved file that cannot be read",
         {"practice", "--resume", "none.txt"},
         2,
         "nije moguce procitati"},
        {"a text that is no session",
         {"practice", "--resume", "bad.txt"},
         2,
         "Red 2: nepoznat red 'boja=plava'."},
    };
    for (const Row& row : rows) {
        const auto result = Run(row.args);
        EXPECT_EQ(result.status, row.status) << row.name << ": " << result.err;
        EXPECT_NE(result.err.find(row.err), std::string::npos) << row.name << ": " << result.err;
    }
    // A task the solve refuses or cannot start ends with the status solve gives it.
    for (const Args& task : std::vector<Args>{{"--x0", "20"}, {"--accuracy", ""}}) {
        const auto solve = Run(WorkedExample("solve", task));
        const auto practice = Run(WorkedExample("practice", task));
        EXPECT_NE(solve.status, 0) << task[0];
        EXPECT_EQ(practice.status, solve.status) << task[0] << ": " << practice.err;
        EXPECT_EQ(practice.out, "") << task[0];
        // Its message as solve words it: a line break of the box starts a new line.
        EXPECT_FALSE(practice.err.empty()) << task[0];
        EXPECT_NE(solve.err.find(practice.err), std::string::npos)
            << task[0] << ": " << practice.err;
    }
}

} // namespace
} // namespace gradijent
