/*
 * Runs the command line program on one small minimisation, X^2+2Y^2 under X+Y<=10 from (2,1), and
 * checks the working that --trace adds. The tests share one argument list and vary the accuracy,
 * which decides how many iterations run, and the options after it. Text output is split into lines
 * and checked by position or heading, JSON output is parsed and checked by key.
 */
#include "run_command.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace gradijent {
namespace {

using test::RunCommand;
using Args = std::vector<std::string>;

using test::kCli;
const std::string kRule = "---------------------------------------------------------";

// The extra options go last, so a bare --trace has no argument after it that could be read as its
// range.
Args WorkedExample(const std::string& accuracy, const Args& more) {
    Args args{"solve", "--objective", "X^2+2Y^2",   "--constraint", "X+Y<=10",    "--x0", "2",
              "--y0",  "1",           "--accuracy", accuracy,       "--constant", "1",    "--min"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// A final newline adds no empty entry: "a\nb\n" gives two lines, so back() is the last printed
// line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The headings of the working blocks after the report's last line.
std::vector<std::string> TraceHeadings(const std::string& out) {
    std::vector<std::string> headings;
    bool afterReport = false;
    for (const std::string& line : Lines(out)) {
        // rfind from position 0 only tests the start of the line. Headings count once this line
        // has been seen; without it the result stays empty.
        if (line.rfind("Izvrseno je ukupno: ", 0) == 0) {
            afterReport = true;
        } else if (afterReport && line.rfind("Iteracija ", 0) == 0) {
            headings.push_back(line);
        }
    }
    return headings;
}

TEST(CliTrace, WorkingFollowsTheUnchangedReport) {
    const auto plain = RunCommand(kCli, WorkedExample("10", {}));
    const auto traced = RunCommand(kCli, WorkedExample("10", {"--trace"}));
    EXPECT_EQ(traced.status, 0);
    // Must stop the test on a mismatch: the next substr throws if the traced output is shorter
    // than the plain one.
    ASSERT_EQ(traced.out.substr(0, plain.out.size()), plain.out);
    const std::vector<std::string> trace = Lines(traced.out.substr(plain.out.size()));
    ASSERT_EQ(trace.size(), 25U);
    EXPECT_EQ(trace[0], "Iteracija 1:");
    EXPECT_EQ(trace[8], "X=2.00000+4.00000h");
    EXPECT_EQ(trace[9], "Y=1.00000+4.00000h");
    // F(h)=(2+4h)^2+2(1+4h)^2=6+32h+48h^2, so 32+96h=0 gives h=-1/3, X1=2-4/3 and Y1=1-4/3. F
    // falls from 6 to 0.66667; that change of 5.33333 is within 10, so the run ends after one
    // iteration.
    EXPECT_EQ(trace[14], "Iz: dF/dh=0 --->>> h=-0.33333");
    EXPECT_EQ(trace[17], "X1=0.66667 ; Y1=-0.33333");
    EXPECT_EQ(trace[20], "Nova tacka ispunjava sva ogranicenja.");
    EXPECT_EQ(trace[22], "| F(X1,Y1)-F(X0,Y0) |=5.33333<=10");
    EXPECT_EQ(trace[23], "Kraj algoritma !");
    EXPECT_EQ(trace.back(), kRule);
    EXPECT_EQ(traced.err, "");
}

struct RangeCase {
    const char* name;
    Args trace;
    std::vector<std::string> headings;
};

class CliTraceRange : public ::testing::TestWithParam<RangeCase> {};

// F shrinks ninefold in each step here, so the changes are 5.33333, 0.59259, 0.06584 and 0.00732;
// the fourth is the first within 0.01.
TEST_P(CliTraceRange, PrintsTheChosenIterations) {
    // With the accuracy 0.01 the worked example runs four iterations.
    const auto result = RunCommand(kCli, WorkedExample("0.01", GetParam().trace));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(TraceHeadings(result.out), GetParam().headings);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, CliTraceRange,
    ::testing::Values(
        RangeCase{
            "All", {"--trace"}, {"Iteracija 1:", "Iteracija 2:", "Iteracija 3:", "Iteracija 4:"}},
        RangeCase{"One", {"--trace", "3"}, {"Iteracija 3:"}},
        RangeCase{"Range", {"--trace", "2-3"}, {"Iteracija 2:", "Iteracija 3:"}},
        RangeCase{"RangePastTheEnd", {"--trace", "3-99"}, {"Iteracija 3:", "Iteracija 4:"}}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// 7 is well formed but lies wholly past the four iterations, so the status stays 0 and a message
// explains the absent working. 3-99 overlaps the run and is merely cut at 4.
TEST(CliTrace, RangeBeyondTheRunIsSaidOnStandardError) {
    const auto result = RunCommand(kCli, WorkedExample("0.01", {"--trace", "7"}));
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(TraceHeadings(result.out).empty());
    EXPECT_EQ(result.err, "Trazene iteracije nisu izvrsene (izvrseno ih je 4).\n");
}

TEST(CliTrace, MalformedRangeIsAUsageError) {
    for (const char* bad : {"0", "3-2", "x", "2-", "-3", "1.5"}) {
        const auto result = RunCommand(kCli, WorkedExample("10", {"--trace", bad}));
        EXPECT_EQ(result.status, 2) << bad;
        EXPECT_EQ(result.out, "") << bad;
    }
}

TEST(CliTrace, JsonTraceHoldsTheTextsAsFields) {
    const auto result = RunCommand(kCli, WorkedExample("1", {"--json", "--trace", "1"}));
    EXPECT_EQ(result.status, 0);
    const auto report = nlohmann::ordered_json::parse(result.out);
    ASSERT_TRUE(report.contains("trace"));
    ASSERT_EQ(report["trace"].size(), 1U);
    const auto& first = report["trace"][0];
    // ordered_json keeps the order of the text, so this list checks the order of the fields as
    // well as their names.
    std::vector<std::string> keys;
    for (const auto& item : first.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"k", "from", "objectiveTerms", "dx", "dy", "lineX",
                                              "lineY", "lineText", "sumH", "sumH2", "h", "to",
                                              "change", "test", "verdict", "violated", "penalty"}));
    EXPECT_EQ(first["k"], 1);
    EXPECT_EQ(first["from"]["F"], "6.00000");
    EXPECT_EQ(first["lineX"], "2.00000+4.00000h");
    EXPECT_EQ(first["lineY"], "1.00000+4.00000h");
    EXPECT_EQ(first["lineText"], "4.00000+16.00000h+16.00000h^2+2.00000+16.00000h+32.00000h^2");
    EXPECT_EQ(first["h"], "-0.33333");
    EXPECT_EQ(first["to"]["x"], "0.66667");
    EXPECT_EQ(first["to"]["y"], "-0.33333");
    EXPECT_EQ(first["test"], "| F(X1,Y1)-F(X0,Y0) |=5.33333>1");
    EXPECT_EQ(first["verdict"], "nastavlja");
    EXPECT_EQ(first["violated"], nlohmann::ordered_json::array());
    EXPECT_EQ(first["penalty"], "");
    // Without --trace the report keeps its keys.
    const auto plain =
        nlohmann::ordered_json::parse(RunCommand(kCli, WorkedExample("1", {"--json"})).out);
    EXPECT_FALSE(plain.contains("trace"));
}

} // namespace
} // namespace gradijent
