/*
 * Checks the history of points a solve records, and the texts made from it. The first tests run
 * Solve and compare the rows with the run's log, with hand-worked penalty counts and with the
 * objective text in force at a given row. Later ones feed a small hand-built history to the CSV
 * and tab-separated writers and expect exact output. The last group reads the default CSV back and
 * compares it with the cell texts, so the two forms cannot drift apart. Row 0 is the start and row
 * k the point after iteration k.
 */
#include "solver/iteration_history.hpp"

#include "poly/numbers.hpp"
#include "poly/term_arrays.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace gradijent {
namespace {

using test::TaskWith;
using test::WorkedExample;

// Log lines are picked by position, so adding or removing a line early in the log breaks this test
// even when the numbers stay right.
TEST(History, StartAndFirstIterationMatchTheLog) {
    const auto run = Solve(WorkedExample("1"));
    ASSERT_EQ(run.ending.reason, EndingReason::Converged);
    const IterationHistory& history = run.history;
    // The first iteration changes F by 5.33333, which is above the accuracy of 1, so a second one
    // is needed before the run converges.
    ASSERT_EQ(history.rows.size(), 3U); // start, iterations 1 and 2
    const HistoryRow& start = history.rows[0];
    EXPECT_EQ(start.k, 0);
    EXPECT_EQ(start.x, 2.0f);
    EXPECT_EQ(start.y, 1.0f);
    EXPECT_EQ("F(X0,Y0)=" + NumberText(start.value), run.log[4]);
    EXPECT_EQ("dx=" + NumberText(start.gradX) + " ; dy=" + NumberText(start.gradY), run.log[6]);
    EXPECT_EQ("Iz: dF/dh=0 --->>> h=" + NumberText(start.step), run.log[8]);
    // True on a row the solve stepped on from; the final row, checked below, has it false because
    // the run stopped there.
    EXPECT_TRUE(start.left);
    const HistoryRow& first = history.rows[1];
    EXPECT_EQ("X1=" + NumberText(first.x) + " ; Y1=" + NumberText(first.y), run.log[12]);
    EXPECT_EQ("F(X1,Y1)=" + NumberText(first.value), run.log[14]);
    EXPECT_EQ("| F(X1,Y1)-F(X0,Y0) |=" + NumberText(first.change) + ">1", run.log[16]);
    EXPECT_TRUE(first.left);
    EXPECT_FALSE(history.rows[2].left);
    EXPECT_EQ(history.rows[2].k, 2);
}

// From (0,0) the gradient is (-10,0), and the best step along it lands on X=5, the minimum without
// constraints. That breaks X<=2 but not Y<=5.
TEST(History, RecordsViolationsAndTheGrowingObjective) {
    const auto run =
        Solve(TaskWith("X^2+Y^2-10X", {"Y<=5", "X<=2"}, "0", "0", "0.01", "10", false));
    ASSERT_EQ(run.ending.reason, EndingReason::Converged);
    const IterationHistory& history = run.history;
    // Stops the test here on a short history, since rows 1 and 2 are read by index below.
    ASSERT_GE(history.rows.size(), 3U);
    EXPECT_EQ(history.rows[0].violated, 0);
    EXPECT_EQ(history.rows[0].objectiveTerms, 3);
    EXPECT_EQ(history.rows[1].x, 5.0f);
    // Bit k-1 stands for constraint k, so constraint 2 alone gives binary 10.
    EXPECT_EQ(history.rows[1].violated, 0b10); // constraint 2 only
    // The square of X-2 scaled by K appends three terms whenever the point is outside.
    EXPECT_EQ(history.rows[1].objectiveTerms, 6);
    // Row 2 is still outside X<=2, so a second penalty is appended: 3 + 3 + 3 = 9 terms.
    EXPECT_EQ(history.rows[2].objectiveTerms, 9);
    for (std::size_t k = 1; k < history.rows.size(); ++k) {
        EXPECT_EQ(history.rows[k].k, static_cast<long>(k));
    }
}

TEST(History, ObjectiveAtEachRowIsTheTextItsStepWasComputedOn) {
    const auto run =
        Solve(TaskWith("X^2+Y^2-10X", {"Y<=5", "X<=2"}, "0", "0", "0.01", "10", false));
    ASSERT_EQ(run.ending.reason, EndingReason::Converged);
    // A copy rather than a reference, because the penalised text is cleared at the end of the
    // test.
    IterationHistory history = run.history;
    ASSERT_GE(history.rows.size(), 3U);
    EXPECT_EQ(ObjectiveAtRow(history, 0), "X^2+Y^2-10X");
    // Empty at first, so the prefix comparison for row 0 holds trivially.
    std::string_view before;
    for (std::size_t k = 0; k < history.rows.size(); ++k) {
        const std::string_view objective = ObjectiveAtRow(history, k);
        EXPECT_EQ(CountTerms(objective), history.rows[k].objectiveTerms) << "row " << k;
        // Penalties are appended and never rewrite what is there, so the objective of one row must
        // be a prefix of the next row's.
        EXPECT_EQ(objective.substr(0, before.size()), before) << "row " << k;
        before = objective;
    }
    EXPECT_GT(ObjectiveAtRow(history, 1).size(), ObjectiveAtRow(history, 0).size());
    EXPECT_EQ(ObjectiveAtRow(history, history.rows.size() - 1), history.objectiveWithPenalties);
    // Past the last row, and for a history kept without the penalised text.
    EXPECT_EQ(ObjectiveAtRow(history, history.rows.size()), "X^2+Y^2-10X");
    // With the penalised text gone there is nothing to cut a row's objective from, and the plain
    // objective is expected instead.
    history.objectiveWithPenalties.clear();
    EXPECT_EQ(ObjectiveAtRow(history, 1), "X^2+Y^2-10X");
}

// The start of the worked example and a last point outside constraints 1 and 3.
IterationHistory TwoPointHistory() {
    IterationHistory history;
    HistoryRow start;
    start.x = 2;
    start.y = 1;
    start.value = 6;
    start.gradX = 4;
    start.gradY = 4;
    // The step is added along the gradient, hence the minus sign: 2 - 4/3 = 0.66667 and 1 - 4/3 =
    // -0.33333, the coordinates of the last point.
    start.step = -1.0f / 3.0f;
    start.left = true;
    start.objectiveTerms = 2;
    // The gradient and step are left unset, as on a point the solve did not leave; the writers
    // must show them as empty cells, not as zeros.
    HistoryRow last;
    last.k = 1;
    last.x = 0.6666666f;
    last.y = -0.3333334f;
    last.value = 0.6666667f;
    last.change = 5.333333f;
    last.violated = 0b101;
    last.objectiveTerms = 2;
    history.rows = {start, last};
    return history;
}

TEST(History, CsvHasAHeaderAndOneRowPerPoint) {
    std::ostringstream csv;
    WriteHistoryCsv(TwoPointHistory(), csv);
    // The start has no earlier point to compare with, so its |dF| cell is empty. Violated
    // constraints are listed by number with a space between them, so mask 101 becomes "1 3" and
    // does not split the column.
    EXPECT_EQ(csv.str(), "k,X,Y,F (sa kaznama),|dF|,dx,dy,h,narusena ogranicenja,clanova funkcije\n"
                         "0,2.00000,1.00000,6.00000,,4.00000,4.00000,-0.33333,,2\n"
                         "1,0.66667,-0.33333,0.66667,5.33333,,,,1 3,2\n");
}

TEST(History, SemicolonCsvHasDecimalCommasAndCrLf) {
    IterationHistory history = TwoPointHistory();
    // Magnitudes past 10^36 are written in scientific notation; the comma goes there too.
    history.rows[1].value = 1.5e37f;
    std::ostringstream csv;
    // This format separates fields with semicolons because the comma is taken by the decimals.
    WriteHistoryCsv(history, csv, kSemicolonCsv);
    EXPECT_EQ(csv.str(),
              "k;X;Y;F (sa kaznama);|dF|;dx;dy;h;narusena ogranicenja;clanova funkcije\r\n"
              "0;2,00000;1,00000;6,00000;;4,00000;4,00000;-0,33333;;2\r\n"
              "1;0,66667;-0,33333;1,50000E+37;5,33333;;;;1 3;2\r\n");
}

struct RowsCase {
    const char* name;
    // Zero-based indices into the history's rows, in the order they should be written.
    std::vector<std::size_t> rows;
    std::string expected;
};

class HistoryRows : public testing::TestWithParam<RowsCase> {};

TEST_P(HistoryRows, AreCopiedWithTheTitlesSeparatedByTabs) {
    std::ostringstream text;
    WriteHistoryRows(TwoPointHistory(), GetParam().rows, text, kTabRows);
    EXPECT_EQ(text.str(), GetParam().expected);
}

constexpr const char* kTabTitles = "k\tX\tY\tF (sa kaznama)\t|dF|\tdx\tdy\th\tnarusena "
                                   "ogranicenja\tclanova funkcije\n";
// Empty cells keep their tabs, so the columns stay aligned with the titles when the text is
// pasted.
constexpr const char* kTabStart =
    "0\t2.00000\t1.00000\t6.00000\t\t4.00000\t4.00000\t-0.33333\t\t2\n";
constexpr const char* kTabLast = "1\t0.66667\t-0.33333\t0.66667\t5.33333\t\t\t\t1 3\t2\n";

// The titles are written even for an empty selection. Index 7 lies past the two rows and must be
// skipped without disturbing its neighbours.
INSTANTIATE_TEST_SUITE_P(
    Selections, HistoryRows,
    testing::Values(
        RowsCase{"none", {}, kTabTitles}, RowsCase{"last", {1}, std::string(kTabTitles) + kTabLast},
        RowsCase{"both", {0, 1}, std::string(kTabTitles) + kTabStart + kTabLast},
        // The order of the selection, not of the table; a stale index is dropped.
        RowsCase{"reversed_and_stale", {1, 7, 0}, std::string(kTabTitles) + kTabLast + kTabStart}),
    [](const testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace gradijent

namespace gradijent {
namespace {

TEST(History, KeepsTheTaskAndTellsTheLargestViolationAtTheEnd) {
    const auto run =
        Solve(test::TaskWith("x^2+y^2-10x", {"y<=5", "x<=2"}, "0", "0", "0.01", "10", false));
    ASSERT_EQ(run.ending.reason, EndingReason::Converged);
    const IterationHistory& history = run.history;
    EXPECT_EQ(history.objectiveText, "X^2+Y^2-10X");
    // Constraints are kept as left side minus right side, so a positive value means a violation;
    // "N" fills the unused slots.
    EXPECT_EQ(history.constraintTexts, (std::array<std::string, 4>{"Y-5", "X-2", "N", "N"}));
    // The penalty leaves the solution a little outside X <= 2.
    const float violation = LargestViolation(history);
    // Y stays at 0, far within Y<=5, so the excess of X over 2 is the largest violation.
    EXPECT_FLOAT_EQ(violation, history.rows.back().x - 2.0f);
    EXPECT_EQ(ViolationSummary(history), "Najvece narusenje ogranicenja: " + NumberText(violation));

    // A point within its constraint must report exactly 0, not a negative margin, and the summary
    // then switches to its other sentence.
    IterationHistory inside;
    inside.constraintTexts = {"X-2", "N", "N", "N"};
    inside.rows.push_back(HistoryRow{});
    EXPECT_EQ(LargestViolation(inside), 0.0f);
    EXPECT_EQ(ViolationSummary(inside), "Sva ogranicenja su ispunjena.");
}

} // namespace
} // namespace gradijent

namespace gradijent {
namespace {

using test::WorkedExampleHistory;

// Splits on plain commas without any quoting, which is enough because the default format uses
// decimal points and its titles contain no commas.
std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ',')) {
        fields.push_back(field);
    }
    // getline yields no field after a final separator, so "a,b," would give two fields; the
    // missing empty one is added here.
    if (!line.empty() && line.back() == ',') {
        fields.emplace_back();
    }
    return fields;
}

// The titles come first, so the text of row r is found at index r + 1.
std::vector<std::string> CsvLines(const IterationHistory& history) {
    std::ostringstream out;
    WriteHistoryCsv(history, out);
    std::vector<std::string> lines;
    std::stringstream in(out.str());
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

TEST(HistoryCells, TheTableSaysWhatTheCsvExportSays) {
    IterationHistory history = WorkedExampleHistory();
    // A violated constraint at some point, so that column is not empty throughout.
    history.rows[1].violated = 0b101;
    const std::vector<std::string> lines = CsvLines(history);
    // Guards the lines[r + 1] lookups below.
    ASSERT_EQ(lines.size(), history.rows.size() + 1);
    const auto& titles = HistoryColumnTitles();
    EXPECT_EQ(CsvFields(lines[0]), std::vector<std::string>(titles.begin(), titles.end()));
    for (std::size_t r = 0; r < history.rows.size(); ++r) {
        const std::vector<std::string> fields = CsvFields(lines[r + 1]);
        // Must stop the test on a mismatch, because the inner loop indexes the fields by column
        // number.
        ASSERT_EQ(fields.size(), static_cast<std::size_t>(kHistoryColumnCount)) << lines[r + 1];
        for (int c = 0; c < kHistoryColumnCount; ++c) {
            // The cast relies on the column enumeration counting from 0 in the same order as the
            // titles and the CSV fields.
            EXPECT_EQ(HistoryCellText(history.rows[r], static_cast<HistoryColumn>(c)),
                      fields[static_cast<std::size_t>(c)])
                << "row " << r << " column " << titles[static_cast<std::size_t>(c)];
        }
    }
}

TEST(HistoryCells, TheStartOfTheWorkedExample) {
    const IterationHistory history = WorkedExampleHistory();
    const HistoryRow& start = history.rows.front();
    // Worked by hand for X^2+2Y^2 at (2,1): F = 4 + 2 = 6 and the gradient is (2X, 4Y) = (4,4).
    const std::vector<std::pair<HistoryColumn, std::string>> expected{
        {HistoryColumn::K, "0"},           {HistoryColumn::X, "2.00000"},
        {HistoryColumn::Y, "1.00000"},     {HistoryColumn::F, "6.00000"},
        {HistoryColumn::Change, ""},       {HistoryColumn::GradX, "4.00000"},
        {HistoryColumn::GradY, "4.00000"}, {HistoryColumn::Step, "-0.33333"},
        {HistoryColumn::Violated, ""},     {HistoryColumn::Terms, "2"}};
    for (const auto& [column, text] : expected) {
        EXPECT_EQ(HistoryCellText(start, column), text) << static_cast<int>(column);
    }
    // 6 - 0.66667 = 5.33333, the drop in F over the first iteration.
    EXPECT_EQ(HistoryCellText(history.rows[1], HistoryColumn::Change), "5.33333");
    EXPECT_EQ(HistoryCellText(history.rows.back(), HistoryColumn::GradX), "");
}

} // namespace
} // namespace gradijent
