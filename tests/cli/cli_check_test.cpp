/*
 * Runs the program's `check` command on small CSV workings of one worked task and compares the
 * exit status, the JSON report and the plain text with what is expected. A working goes to disk
 * through TempFile, its path joins the task's options in WorkedExample, and RunCommand returns the
 * status and both output streams. The expected status is 0 when no number is wrong, 6 when one is,
 * and 2 when the file or an option cannot be used. HistoryCsv feeds the table written by `solve`
 * back into `check`, so the two commands are held to agree.
 */
#include "run_command.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gradijent {
namespace {

using test::RunCommand;
using Args = std::vector<std::string>;

using test::kCli;

// The extra options go after the fixed ones, so a caller can repeat an option: the refused task
// below passes an empty --accuracy behind the 0.0001 given here.
Args WorkedExample(const std::string& command, const Args& more) {
    Args args{command, "--objective", "X^2+2Y^2",   "--constraint", "X+Y<=10",    "--x0", "2",
              "--y0",  "1",           "--accuracy", "0.0001",       "--constant", "1",    "--min"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The process id in the name keeps test programs running at the same time apart. Within one
// process the same name is the same file, written over by the next call.
std::filesystem::path TempFile(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("gradijent-check-" + std::to_string(::getpid()) + "-" + name);
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the program reads it. Binary mode keeps \r\n as written.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The worked example's own table, as `solve --history` writes it.
std::string HistoryCsv() {
    // The empty file only provides a path for `solve` to write to. If the solve writes nothing the
    // result is empty, which the caller asserts against.
    const auto path = TempFile("history.csv", "");
    RunCommand(kCli, WorkedExample("solve", {"--history", path.string()}));
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CliCheck, StatusAndVerdictsByWorkingFile) {
    const std::string history = HistoryCsv();
    ASSERT_FALSE(history.empty());
    // The log's start: X0=2, Y0=1, F=6, dx=dy=4, h=-0.33333; then X1=0.66667.
    struct Case {
        const char* name;
        std::string file;
        Args more;
        int status;
        std::vector<std::string> verdicts; // of the cells in order; empty: not compared
    };
    // Neither k nor an empty cell gets a verdict: `0,2,1,4,-4,` under k,X,Y,dx,dy,h yields four.
    // For the tolerance rows the exact X1 is 0.66667: 0.6667 is off by 0.00003, within 0.001,
    // while 0.6687 is off by 0.00203. In the last row the move is 1e38 * 4 = 4e38, above the
    // largest 32-bit float, about 3.4e38.
    const std::vector<Case> cases{
        {"the run's own history", history, {}, 0, {}},
        {"decimal commas",
         "k;X;Y;F;dx;dy;h\r\n0;2;1;6;4;4;-0,33333\r\n1;0,66667\r\n",
         {},
         0,
         {"right", "right", "right", "right", "right", "right", "right"}},
        {"a wrong sign of a gradient term",
         "k,X,Y,dx,dy,h\n0,2,1,4,-4,\n",
         {},
         6,
         {"right", "right", "right", "wrong"}},
        {"rounding within the tolerance",
         "k,X\n1,0.6667\n",
         {"--tolerance", "0.001"},
         0,
         {"right"}},
        {"rounding beyond the tolerance",
         "k,X\n1,0.6687\n",
         {"--tolerance", "0.001"},
         6,
         {"wrong"}},
        // A step so large that the move from it overflows: judged, not a crash.
        {"a step that overflows the move",
         "k,X,Y,F,dx,dy,h\n0,2,1,6,4,4,1e38\n1,1,1,,,,\n",
         {},
         6,
         {"right", "right", "right", "right", "right", "wrong", "wrong", "wrong"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = TempFile("working.csv", c.file);
        Args args = WorkedExample("check", {"--working", path.string(), "--json"});
        args.insert(args.end(), c.more.begin(), c.more.end());
        const auto result = RunCommand(kCli, args);
        EXPECT_EQ(result.status, c.status) << result.err;
        const auto report = nlohmann::json::parse(result.out);
        ASSERT_TRUE(report["cells"].is_array());
        for (std::size_t i = 0; i < c.verdicts.size(); ++i) {
            EXPECT_EQ(report["cells"][i]["verdict"], c.verdicts[i]) << i;
        }
        // A cell carries all five keys whatever its verdict, so a reader of the report need not
        // test for them.
        for (const auto& cell : report["cells"]) {
            for (const char* key : {"k", "column", "given", "expected", "verdict"}) {
                EXPECT_TRUE(cell.contains(key)) << key;
            }
        }
        // firstError is present but null when nothing is wrong, so status and report cannot
        // disagree.
        EXPECT_EQ(report["firstError"].is_null(), c.status == 0);
        if (c.status == 6) {
            EXPECT_FALSE(report["firstError"]["working"].empty());
        }
        std::filesystem::remove(path);
    }
}

TEST(CliCheck, PlainOutputHasOneLinePerNumberThenTheMarkedWorking) {
    const auto path = TempFile("plain.csv", "k,X,Y,F,dx,dy,h\n0,2,1,6,4,4,0.33333\n");
    const auto result = RunCommand(kCli, WorkedExample("check", {"--working", path.string()}));
    EXPECT_EQ(result.status, 6);
    // The working has lost the sign of h. The line end in the searched text pins the end of the
    // line, so nothing may follow the right value.
    EXPECT_NE(result.out.find("k=0 h=0.33333: pogresno, tacno je -0.33333\n"), std::string::npos);
    EXPECT_NE(result.out.find("Prva greska: k=0 h\n"), std::string::npos);
    EXPECT_NE(result.out.find("^^^"), std::string::npos);
    std::filesystem::remove(path);
}

TEST(CliCheck, BadFilesAndOptionsAreUsageErrors) {
    // Rows and columns in the messages count from 1 and the header is row 1, so 0.6a, in the
    // second line of data, is at row 3, column 2.
    const struct {
        const char* name;
        std::string file;
        Args more;
        std::string message;
    } cases[]{
        {"a cell that is not a number", "k,X\n0,2\n1,0.6a\n", {}, "Red 3, kolona 2"},
        {"an unknown column", "k,Z\n", {}, "Red 1, kolona 2"},
        {"a negative tolerance", "k,X\n0,2\n", {"--tolerance", "-1"}, "--tolerance"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = TempFile("bad.csv", c.file);
        Args args = WorkedExample("check", {"--working", path.string()});
        args.insert(args.end(), c.more.begin(), c.more.end());
        const auto result = RunCommand(kCli, args);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // A refusal leaves standard output empty, so a script reading it never takes part of a
        // report for a result.
        EXPECT_TRUE(result.out.empty());
        std::filesystem::remove(path);
    }
    const auto missing =
        RunCommand(kCli, WorkedExample("check", {"--working", "/nonexistent.csv"}));
    EXPECT_EQ(missing.status, 2);
    // A task the solve refuses: its status and its message as solve words it, each line
    // of the box on a line of its own.
    const auto path = TempFile("refused.csv", "k,X\n0,2\n");
    const auto solve = RunCommand(kCli, WorkedExample("solve", {"--accuracy", ""}));
    const auto refused =
        RunCommand(kCli, WorkedExample("check", {"--working", path.string(), "--accuracy", ""}));
    EXPECT_NE(solve.status, 0);
    EXPECT_EQ(refused.status, solve.status);
    // An empty text is found in every string, so without this line the search below would pass
    // even if `check` printed no message.
    EXPECT_FALSE(refused.err.empty());
    EXPECT_NE(solve.err.find(refused.err), std::string::npos) << refused.err;
    std::filesystem::remove(path);
}

} // namespace
} // namespace gradijent
