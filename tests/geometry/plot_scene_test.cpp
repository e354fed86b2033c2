// The solution line and the scene of a real run.
#include "geometry/plane.hpp"
#include "geometry/plot_scene.hpp"
#include "poly/numbers.hpp"
#include "task_fixture.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace gradijent::geometry {
namespace {

using test::WorkedExampleHistory;

// The scene of a run's own objective and constraints over the region around its path.
PlotScene SceneOf(const IterationHistory& history) {
    return BuildPlotScene(history.objectiveText, history.constraintTexts,
                          RegionAroundPath(PathOf(history)), {40, 30});
}

struct LineCase {
    std::string name;
    std::array<std::string, 4> constraints;
    float x;
    float y;
    EndingReason reason;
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
    HistoryRow start;
    start.x = 9;
    start.y = 9;
    HistoryRow last;
    last.k = 1;
    last.x = c.x;
    last.y = c.y;
    history.rows = {start, last};
    EXPECT_EQ(SolutionLine(history, c.reason), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Points, SolutionLineTest,
    testing::Values(
        LineCase{"Inside",
                 {"X+Y-10", "N", "N", "N"},
                 0.6666666f,
                 -0.3333334f,
                 EndingReason::Converged,
                 "Rjesenje: (X,Y)=0.66667 ; -0.33333   Sva ogranicenja su ispunjena."},
        LineCase{"OnTheBoundary",
                 {"X-2", "N", "N", "N"},
                 2.0f,
                 0.0f,
                 EndingReason::Converged,
                 "Rjesenje: (X,Y)=2.00000 ; 0.00000   Sva ogranicenja su ispunjena."},
        LineCase{"OutsideTwo",
                 {"X-2", "N", "Y-1", "N"},
                 2.5f,
                 3.0f,
                 EndingReason::Converged,
                 "Rjesenje: (X,Y)=2.50000 ; 3.00000   Najvece narusenje ogranicenja: 2.00000"},
        LineCase{"NoConstraints",
                 {"N", "N", "N", "N"},
                 -0.0f,
                 1.0f,
                 EndingReason::Converged,
                 "Rjesenje: (X,Y)=-0.00000 ; 1.00000   Sva ogranicenja su ispunjena."},
        // A run that diverged or was stopped has no solution, only a last point.
        LineCase{"Diverged",
                 {"X+Y-3", "N", "N", "N"},
                 4.0f,
                 5.0f,
                 EndingReason::Diverged,
                 "Zadnja tacka: (X,Y)=4.00000 ; 5.00000   Najvece narusenje ogranicenja: 6.00000"},
        LineCase{"Stopped",
                 {"N", "N", "N", "N"},
                 1.0f,
                 2.0f,
                 EndingReason::IterationBound,
                 "Zadnja tacka: (X,Y)=1.00000 ; 2.00000   Sva ogranicenja su ispunjena."}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(SolutionLine, EmptyWithoutPoints) {
    EXPECT_EQ(SolutionLine(IterationHistory{}), "");
}

TEST(PlotScene, DrawsTheLevelsTheBoundaryAndTheFeasibleSide) {
    IterationHistory history = WorkedExampleHistory();
    // X+Y<=10 lies far from the path; a boundary through the region shows its side.
    history.constraintTexts = {"X+Y-10", "N", "X-1", "N"};
    const PlotScene scene = SceneOf(history);
    EXPECT_GE(scene.contours.size(), 10U);
    EXPECT_LE(scene.contours.size(), 15U);
    for (const ContourLevel& level : scene.contours) {
        EXPECT_FALSE(level.lines.empty()) << level.value;
    }
    ASSERT_EQ(scene.boundaries.size(), 2U);
    EXPECT_EQ(scene.boundaries[0].number, 1);
    EXPECT_TRUE(scene.boundaries[0].lines.empty()); // outside the region
    EXPECT_EQ(scene.boundaries[1].number, 3);
    ASSERT_FALSE(scene.boundaries[1].lines.empty());
    // A linear boundary is one exact segment.
    ASSERT_EQ(scene.boundaries[1].lines.size(), 1U);
    ASSERT_EQ(scene.boundaries[1].lines.front().size(), 2);
    for (const Point p : scene.boundaries[1].lines.front()) {
        EXPECT_EQ(p.x, 1.0);
    }
    // Both constraints are linear: the feasible region is one exact polygon.
    ASSERT_EQ(scene.feasible.size(), 1U);
    for (const Point p : scene.feasible.front()) {
        EXPECT_LE(p.x, 1.0);
    }
}

TEST(PlotScene, NothingToShadeWithoutConstraints) {
    IterationHistory history = WorkedExampleHistory();
    history.constraintTexts = {"N", "N", "N", "N"};
    const PlotScene scene = SceneOf(history);
    EXPECT_TRUE(scene.boundaries.empty());
    EXPECT_TRUE(scene.feasible.empty());
    EXPECT_FALSE(scene.contours.empty());
}

TEST(PlotScene, HugeCoordinatesLeaveOutWhatSingleCannotHold) {
    IterationHistory history;
    history.objectiveText = "X^2+Y^2";
    history.constraintTexts = {"X+Y-10", "N", "N", "N"};
    HistoryRow far;
    far.x = -3e38f;
    far.y = 3e38f;
    HistoryRow near;
    near.k = 1;
    history.rows = {far, near};
    const PlotScene scene = SceneOf(history);
    // No grid point comes near enough to 0 for X^2 to stay within Single: no levels.
    EXPECT_TRUE(scene.contours.empty());
    // X+Y stays within Single along the boundary, which is drawn as usual.
    ASSERT_EQ(scene.boundaries.size(), 1U);
    ASSERT_FALSE(scene.boundaries[0].lines.empty());
    for (const Polyline& line : scene.boundaries[0].lines) {
        for (const Point p : line) {
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            EXPECT_NEAR(p.x + p.y, 10.0, 1e33);
        }
    }
    EXPECT_FALSE(scene.feasible.empty());
}

// A constraint that is not linear is traced on the grid, and so is the feasible side of
// all constraints together then.
TEST(PlotScene, ANonLinearConstraintIsTracedOnTheGrid) {
    IterationHistory history = WorkedExampleHistory();
    history.constraintTexts = {"X^2+Y^2-1", "X-0.5", "N", "N"};
    const PlotScene scene = SceneOf(history);
    ASSERT_EQ(scene.boundaries.size(), 2U);
    EXPECT_EQ(scene.boundaries[0].lines.size(), 1U);
    EXPECT_GT(scene.boundaries[0].lines.front().size(), 10);
    EXPECT_EQ(scene.boundaries[1].lines.front().size(), 2);
    EXPECT_GT(scene.feasible.size(), 1U);
}

} // namespace
} // namespace gradijent::geometry
