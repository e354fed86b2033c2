// The table's texts, the solution line and the scene of a real run.
#include "solver/iteration_history.hpp"
#include "app/history/plot_scene.hpp"
#include "app/history/solution_line.hpp"
#include "poly/numbers.hpp"
#include "real_history.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace gradijent {
namespace {

using history_testing::WorkedExampleHistory;

// Splits at every comma and knows no quoting, so it suits fields that contain no commas. An empty
// line gives no fields.
std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ',')) {
        fields.push_back(field);
    }
    // getline reports nothing after a final comma, so "a,b," would give two fields. The empty last
    // cell is added here to keep the column count right.
    if (!line.empty() && line.back() == ',') {
        fields.emplace_back();
    }
    return fields;
}

// Goes through the real export and splits its text. A newline at the very end adds no extra line,
// so the result is the header plus one line per row.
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
    // Asserted, not just expected, because the loop below indexes lines by row.
    ASSERT_EQ(lines.size(), history.rows.size() + 1);
    const auto& titles = HistoryColumnTitles();
    EXPECT_EQ(CsvFields(lines[0]), std::vector<std::string>(titles.begin(), titles.end()));
    for (std::size_t r = 0; r < history.rows.size(); ++r) {
        const std::vector<std::string> fields = CsvFields(lines[r + 1]);
        ASSERT_EQ(fields.size(), static_cast<std::size_t>(kHistoryColumnCount)) << lines[r + 1];
        for (int c = 0; c < kHistoryColumnCount; ++c) {
            // Table and export are compared as text, so a difference in rounding, sign or the form
            // of an empty cell shows up too.
            EXPECT_EQ(HistoryCellText(history.rows[r], static_cast<HistoryColumn>(c)),
                      fields[static_cast<std::size_t>(c)])
                << "row " << r << " column " << titles[static_cast<std::size_t>(c)];
        }
    }
}

TEST(HistoryCells, TheStartOfTheWorkedExample) {
    const IterationHistory history = WorkedExampleHistory();
    const HistoryRow& start = history.rows.front();
    // The values can be checked by hand with X^2+2Y^2 at (2, 1): F = 4 + 2 = 6 and the gradient is
    // (2X, 4Y) = (4, 4). Along (2 + 4t, 1 + 4t) the slope is 32 + 96t, which is zero at t = -1/3,
    // the step shown.
    const std::vector<std::pair<HistoryColumn, std::string>> expected{
        {HistoryColumn::K, "0"},           {HistoryColumn::X, "2.00000"},
        {HistoryColumn::Y, "1.00000"},     {HistoryColumn::F, "6.00000"},
        {HistoryColumn::Change, ""},       {HistoryColumn::GradX, "4.00000"},
        {HistoryColumn::GradY, "4.00000"}, {HistoryColumn::Step, "-0.33333"},
        {HistoryColumn::Violated, ""},     {HistoryColumn::Terms, "2"}};
    for (const auto& [column, text] : expected) {
        EXPECT_EQ(HistoryCellText(start, column), text) << static_cast<int>(column);
    }
    // That step leads to (0.66667, -0.33333), where F is 0.66667, so the change from 6 is 5.33333.
    // It stands in the row arrived at, which is why the start's cell is empty.
    EXPECT_EQ(HistoryCellText(history.rows[1], HistoryColumn::Change), "5.33333");
    // The last row has no gradient to show, and its cell must be empty instead of zero.
    EXPECT_EQ(HistoryCellText(history.rows.back(), HistoryColumn::GradX), "");
}

struct LineCase {
    std::string name;
    // Each text is a g that holds where g <= 0, and "N" marks an unused slot.
    std::array<std::string, 4> constraints;
    float x;
    float y;
    SolveOutcome outcome;
    std::string expected;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class SolutionLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(SolutionLineTest, TellsThePointAndItsLargestViolation) {
    const LineCase& c = GetParam();
    IterationHistory history;
    history.objectiveText = "X^2+2Y^2";
    history.constraintTexts = c.constraints;
    // The start at (9, 9) is a decoy: its coordinates differ from those of each case, so a line
    // built from the first row instead of the last would not match.
    HistoryRow start;
    start.x = 9;
    start.y = 9;
    HistoryRow last;
    last.k = 1;
    last.x = c.x;
    last.y = c.y;
    history.rows = {start, last};
    EXPECT_EQ(SolutionLine(history, c.outcome), c.expected);
}

// The largest violation is reported, not the sum: in OutsideTwo X-2 gives 0.5 and Y-1 gives 2, so
// the text says 2.00000. Exactly 0, as in OnTheBoundary, counts as fulfilled. A negative zero
// keeps its sign in the text.
INSTANTIATE_TEST_SUITE_P(
    Points, SolutionLineTest,
    testing::Values(
        LineCase{"Inside",
                 {"X+Y-10", "N", "N", "N"},
                 0.6666666f,
                 -0.3333334f,
                 SolveOutcome::Ended,
                 "Rjesenje: (X,Y)=0.66667 ; -0.33333   Sva ogranicenja su ispunjena."},
        LineCase{"OnTheBoundary",
                 {"X-2", "N", "N", "N"},
                 2.0f,
                 0.0f,
                 SolveOutcome::Ended,
                 "Rjesenje: (X,Y)=2.00000 ; 0.00000   Sva ogranicenja su ispunjena."},
        LineCase{"OutsideTwo",
                 {"X-2", "N", "Y-1", "N"},
                 2.5f,
                 3.0f,
                 SolveOutcome::Ended,
                 "Rjesenje: (X,Y)=2.50000 ; 3.00000   Najvece narusenje ogranicenja: 2.00000"},
        LineCase{"NoConstraints",
                 {"N", "N", "N", "N"},
                 -0.0f,
                 1.0f,
                 SolveOutcome::Ended,
                 "Rjesenje: (X,Y)=-0.00000 ; 1.00000   Sva ogranicenja su ispunjena."},
        // A run that diverged or was stopped has no solution, only a last point.
        LineCase{"Diverged",
                 {"X+Y-3", "N", "N", "N"},
                 4.0f,
                 5.0f,
                 SolveOutcome::Diverged,
                 "Zadnja tacka: (X,Y)=4.00000 ; 5.00000   Najvece narusenje ogranicenja: 6.00000"},
        LineCase{"Stopped",
                 {"N", "N", "N", "N"},
                 1.0f,
                 2.0f,
                 SolveOutcome::Stopped,
                 "Zadnja tacka: (X,Y)=1.00000 ; 2.00000   Sva ogranicenja su ispunjena."}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// A history without rows has no last point to read, so the result is an empty string.
TEST(SolutionLine, EmptyWithoutPoints) {
    EXPECT_EQ(SolutionLine(IterationHistory{}), "");
}

TEST(PlotScene, DrawsTheLevelsTheBoundaryAndTheFeasibleSide) {
    IterationHistory history = WorkedExampleHistory();
    // X+Y<=10 lies far from the path; a boundary through the region shows its side.
    history.constraintTexts = {"X+Y-10", "N", "X-1", "N"};
    const PlotRegion region = RegionAroundPath(PathOf(history));
    const PlotScene scene = BuildPlotScene(history, region, {40, 30});
    // The number of levels may vary within this range, but a level that has no line in the region
    // must not be listed.
    EXPECT_GE(scene.contours.size(), 10U);
    EXPECT_LE(scene.contours.size(), 15U);
    for (const ContourLevel& level : scene.contours) {
        EXPECT_FALSE(level.lines.empty()) << level.value;
    }
    ASSERT_EQ(scene.boundaries.size(), 2U);
    // The number is the constraint's slot counted from 1. Unused slots are skipped without closing
    // the gap, so X-1 in the third slot keeps the number 3.
    EXPECT_EQ(scene.boundaries[0].number, 1);
    EXPECT_TRUE(scene.boundaries[0].lines.empty()); // outside the region
    EXPECT_EQ(scene.boundaries[1].number, 3);
    // Asserted first because front() on an empty list is undefined.
    ASSERT_FALSE(scene.boundaries[1].lines.empty());
    for (const PlotPoint p : scene.boundaries[1].lines.front()) {
        EXPECT_NEAR(p.x, 1.0, 1e-6);
    }
    ASSERT_FALSE(scene.feasible.empty());
    for (const Polyline& polygon : scene.feasible) {
        for (const PlotPoint p : polygon) {
            // X+Y <= 10 holds throughout the region, so X <= 1 alone limits the shading. The
            // margin allows for rounding where the boundary cuts a cell.
            EXPECT_LE(p.x, 1.0 + 1e-6);
        }
    }
}

// Without constraints the feasible list is empty instead of covering the whole plot, while the
// contours of F are drawn as before.
TEST(PlotScene, NothingToShadeWithoutConstraints) {
    IterationHistory history = WorkedExampleHistory();
    history.constraintTexts = {"N", "N", "N", "N"};
    const PlotScene scene = BuildPlotScene(history, RegionAroundPath(PathOf(history)), {40, 30});
    EXPECT_TRUE(scene.boundaries.empty());
    EXPECT_TRUE(scene.feasible.empty());
    EXPECT_FALSE(scene.contours.empty());
}

TEST(PlotScene, HugeCoordinatesLeaveOutWhatSingleCannotHold) {
    IterationHistory history;
    history.objectiveText = "X^2+Y^2";
    history.constraintTexts = {"X+Y-10", "N", "N", "N"};
    HistoryRow far;
    // Close to Single's limit of about 3.4e38: the coordinates themselves still fit, but X^2 fits
    // only up to about 1.8e19.
    far.x = -3e38f;
    far.y = 3e38f;
    HistoryRow near;
    near.k = 1;
    history.rows = {far, near};
    // With 40 columns over a width of some 3e38 the samples lie more than 1e36 apart, so one would
    // have to hit 0 almost exactly for X^2 to have a value.
    const PlotScene scene = BuildPlotScene(history, RegionAroundPath(PathOf(history)), {40, 30});
    // No grid point comes near enough to 0 for X^2 to stay within Single: no levels.
    EXPECT_TRUE(scene.contours.empty());
    // X+Y stays within Single along the boundary, which is drawn as usual.
    ASSERT_EQ(scene.boundaries.size(), 1U);
    ASSERT_FALSE(scene.boundaries[0].lines.empty());
    for (const Polyline& line : scene.boundaries[0].lines) {
        for (const PlotPoint p : line) {
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            // Two numbers near 3e38 cancel here, so rounding leaves an error that is huge in
            // absolute terms. 1e33 is still only a few millionths of the coordinates' size.
            EXPECT_NEAR(p.x + p.y, 10.0, 1e33);
        }
    }
    EXPECT_FALSE(scene.feasible.empty());
}

} // namespace
} // namespace gradijent
