// Marching squares over a grid of values, and the solver's polynomials sampled on it.
#include "geometry/contours.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace gradijent::geometry {
namespace {

using Function = std::function<double(double, double)>;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct ContourCase {
    std::string name;
    Function f;
    double level;
    std::size_t lines;
    bool closed;
    double tolerance; // of f on the line; linear interpolation is exact for a linear f
};

void PrintTo(const ContourCase& c, std::ostream* os) {
    *os << c.name;
}

class ContourLinesTest : public testing::TestWithParam<ContourCase> {};

TEST_P(ContourLinesTest, FollowsTheLevel) {
    const ContourCase& c = GetParam();
    const Rect region = Rect::FromEdges(-3, 3, -2, 2);
    const ValueGrid grid = SampleGrid(region, 90, 60, c.f);
    const std::vector<Polyline> lines = ContourLines(grid, c.level);
    ASSERT_EQ(lines.size(), c.lines);
    for (const Polyline& line : lines) {
        ASSERT_GE(line.size(), 2U);
        const bool closed = line.front().x == line.back().x && line.front().y == line.back().y;
        EXPECT_EQ(closed, c.closed);
        if (!closed) {
            // An open line ends where the grid or its values end.
            for (const Point end : {line.front(), line.back()}) {
                const bool onBorder = std::fabs(end.x - region.left) < 1e-9 ||
                                      std::fabs(end.x - region.Right()) < 1e-9 ||
                                      std::fabs(end.y - region.top) < 1e-9 ||
                                      std::fabs(end.y - region.Bottom()) < 1e-9;
                EXPECT_TRUE(onBorder || std::isnan(c.f(end.x - 0.07, end.y)) ||
                            std::isnan(c.f(end.x + 0.07, end.y)))
                    << end.x << " " << end.y;
            }
        }
        for (const Point p : line) {
            EXPECT_TRUE(region.Contains(p));
            EXPECT_NEAR(c.f(p.x, p.y), c.level, c.tolerance) << p.x << " " << p.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Functions, ContourLinesTest,
    testing::Values(
        ContourCase{"Circle", [](double x, double y) { return x * x + y * y; }, 1.0, 1, true, 2e-3},
        ContourCase{"Ellipse", [](double x, double y) { return x * x + 2 * y * y; }, 2.0, 1, true,
                    3e-3},
        ContourCase{"StraightLine", [](double x, double y) { return x + 2 * y; }, 0.5, 1, false,
                    1e-12},
        // Along a cell edge x*y is linear, so its crossings are exact too.
        ContourCase{"Hyperbola", [](double x, double y) { return x * y; }, 0.5, 2, false, 1e-9},
        ContourCase{"TwoCircles",
                    [](double x, double y) {
                        return std::min((x - 1.5) * (x - 1.5) + y * y,
                                        (x + 1.5) * (x + 1.5) + y * y);
                    },
                    0.5, 2, true, 2e-3},
        ContourCase{"AboveEveryValue", [](double x, double y) { return x * x + y * y; }, 100.0, 0,
                    true, 0.0},
        ContourCase{"CircleCutByMissingValues",
                    [](double x, double y) { return x < 0 ? kNaN : x * x + y * y; }, 1.0, 1, false,
                    2e-3}),
    [](const testing::TestParamInfo<ContourCase>& info) { return info.param.name; });

// Both branches of (x-a)(y-b) = c cross the one cell that holds the saddle (a, b); the
// value at the cell's centre must keep them apart rather than join them across it.
TEST(ContourLines, ASaddleCellKeepsTheBranchesApart) {
    const double a = 0.02, b = 0.03;
    const auto f = [&](double x, double y) { return (x - a) * (y - b); };
    const ValueGrid grid = SampleGrid(Rect::FromEdges(-3, 3, -2, 2), 90, 60, f);
    const std::vector<Polyline> lines = ContourLines(grid, 1e-4);
    ASSERT_EQ(lines.size(), 2U);
    for (const Polyline& line : lines) {
        const bool east = line.front().x > a;
        for (const Point p : line) {
            EXPECT_EQ(p.x > a, east) << p.x << " " << p.y;
            EXPECT_EQ(p.y > b, east) << p.x << " " << p.y;
        }
    }
}

TEST(ContourLines, NothingFromAGridWithoutValues) {
    const ValueGrid grid =
        SampleGrid(Rect::FromEdges(0, 1, 0, 1), 10, 10, [](double, double) { return kNaN; });
    EXPECT_TRUE(ContourLines(grid, 0.0).empty());
    EXPECT_TRUE(ContourLines(ValueGrid{}, 0.0).empty());
}

TEST(SamplePolynomial, EvaluatesAsTheSolverAndLeavesHugeValuesOut) {
    const ValueGrid grid = SamplePolynomial("X^2+2Y^2", Rect::FromEdges(-1, 1, 0, 2), 2, 2);
    EXPECT_EQ(grid.At(0, 0), 1.0);
    EXPECT_EQ(grid.At(1, 1), 2.0);
    EXPECT_EQ(grid.At(2, 2), 9.0);
    // Squares beyond the range of Single fault in the solver's arithmetic.
    const ValueGrid huge = SamplePolynomial("X^2", Rect::FromEdges(1e20, 1e30, -1, 1), 4, 4);
    for (const double v : huge.values) {
        EXPECT_TRUE(std::isnan(v));
    }
    // Coordinates that are no Single at all.
    const ValueGrid outside = SamplePolynomial("X", Rect::FromEdges(-1e39, 1e39, -1, 1), 2, 2);
    EXPECT_TRUE(std::isnan(outside.At(0, 0)));
    EXPECT_EQ(outside.At(1, 0), 0.0);
    EXPECT_TRUE(std::isnan(outside.At(2, 0)));
}

} // namespace
} // namespace gradijent::geometry
