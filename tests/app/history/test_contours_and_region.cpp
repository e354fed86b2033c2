// Marching squares, the feasible region of the constraints and the placing of labels.
#include "app/history/contour_lines.hpp"
#include "app/history/feasible_region.hpp"
#include "app/history/label_placement.hpp"
#include "app/history/pixel_path.hpp"
#include "app/history/value_grid.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace gradijent {
namespace {

using Function = std::function<double(double, double)>;
// Marks a point where a function has no value. NaN compares unequal even to itself, so the checks
// use std::isnan.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// One function with the lines expected at one level. The closed flag applies to each line found,
// so it has no effect in a case that expects none.
struct ContourCase {
    std::string name;
    Function f;
    double level;
    std::size_t lines;
    bool closed;
    double tolerance; // of f on the line; linear interpolation is exact for a linear f
};

// GoogleTest finds this overload through the type's namespace and prints the name in failures
// instead of the raw bytes of the struct.
void PrintTo(const ContourCase& c, std::ostream* os) {
    *os << c.name;
}

class ContourLinesTest : public testing::TestWithParam<ContourCase> {};

TEST_P(ContourLinesTest, FollowsTheLevel) {
    const ContourCase& c = GetParam();
    const PlotRegion region{-3, 3, -2, 2};
    // 90 by 60 cells over a 6 by 4 region gives square cells with sides of about 0.0667; the step
    // of 0.07 and the tolerances of the cases depend on that size.
    const ValueGrid grid = SampleGrid(region, 90, 60, c.f);
    const std::vector<Polyline> lines = ContourLines(grid, c.level);
    ASSERT_EQ(lines.size(), c.lines);
    for (const Polyline& line : lines) {
        ASSERT_GE(line.size(), 2U);
        // Exact equality is meant: a closed line repeats its first point as its last.
        const bool closed = line.front().x == line.back().x && line.front().y == line.back().y;
        EXPECT_EQ(closed, c.closed);
        if (!closed) {
            // An open line ends where the grid or its values end.
            for (const PlotPoint end : {line.front(), line.back()}) {
                // Away from the border, an end must lie within one cell of missing values. A step
                // of 0.07 sideways is just over a cell's 0.0667, so it reaches the hole: the half
                // circle cut at x = 0 ends near x = 0, and x - 0.07 is negative, where f is NaN.
                const bool onBorder = std::fabs(end.x - region.xMin) < 1e-9 ||
                                      std::fabs(end.x - region.xMax) < 1e-9 ||
                                      std::fabs(end.y - region.yMin) < 1e-9 ||
                                      std::fabs(end.y - region.yMax) < 1e-9;
                EXPECT_TRUE(onBorder || std::isnan(c.f(end.x - 0.07, end.y)) ||
                            std::isnan(c.f(end.x + 0.07, end.y)))
                    << end.x << " " << end.y;
            }
        }
        for (const PlotPoint p : line) {
            EXPECT_TRUE(region.Contains(p));
            // Interpolating x^2 linearly over a cell of side h is off by at most h^2/4, here about
            // 0.0011, which fits the circle's 2e-3. The term 2y^2 doubles that to 0.0022, within
            // the ellipse's 3e-3.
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
                        // The squared distance to the nearer of (-1.5, 0) and (1.5, 0). At level
                        // 0.5 the radius is about 0.707, so the circles neither touch each other
                        // nor reach the border.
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
    // The saddle falls inside the cell from 0 to 0.0667 on both axes. Its lower left and upper
    // right corners, about 0.0006 and 0.0017, are above the level 1e-4 and the other two are
    // negative, so the corners alone allow two ways to join the crossings. The centre, about
    // 0.00004, is below the level and separates the high corners.
    const double a = 0.02, b = 0.03;
    const auto f = [&](double x, double y) { return (x - a) * (y - b); };
    const ValueGrid grid = SampleGrid({-3, 3, -2, 2}, 90, 60, f);
    const std::vector<Polyline> lines = ContourLines(grid, 1e-4);
    ASSERT_EQ(lines.size(), 2U);
    for (const Polyline& line : lines) {
        // For a positive level both factors have the same sign, so a branch lies wholly above and
        // to the right of the saddle or wholly below and to the left. The first point tells which,
        // and the rest must agree.
        const bool east = line.front().x > a;
        for (const PlotPoint p : line) {
            EXPECT_EQ(p.x > a, east) << p.x << " " << p.y;
            EXPECT_EQ(p.y > b, east) << p.x << " " << p.y;
        }
    }
}

TEST(ContourLines, NothingFromAGridWithoutValues) {
    const ValueGrid grid = SampleGrid({0, 1, 0, 1}, 10, 10, [](double, double) { return kNaN; });
    EXPECT_TRUE(ContourLines(grid, 0.0).empty());
    // A default grid has no samples at all, so the tracer has to return before it reads a corner.
    EXPECT_TRUE(ContourLines(ValueGrid{}, 0.0).empty());
}

TEST(SamplePolynomial, EvaluatesAsTheSolverAndLeavesHugeValuesOut) {
    const ValueGrid grid = SamplePolynomial("X^2+2Y^2", {-1, 1, 0, 2}, 2, 2);
    // Two cells per axis make three samples, at x = -1, 0, 1 and y = 0, 1, 2, with the column as
    // the first index. At (2, 2) that gives 1 + 2*4 = 9.
    EXPECT_EQ(grid.At(0, 0), 1.0);
    EXPECT_EQ(grid.At(1, 1), 2.0);
    EXPECT_EQ(grid.At(2, 2), 9.0);
    // Squares beyond the range of Single fault in the solver's arithmetic.
    const ValueGrid huge = SamplePolynomial("X^2", {1e20, 1e30, -1, 1}, 4, 4);
    // Even the smallest x, 1e20, squares to 1e40, beyond Single's limit of about 3.4e38, so no
    // sample has a value.
    for (const double v : huge.values) {
        EXPECT_TRUE(std::isnan(v));
    }
    // Coordinates that are no Single at all.
    const ValueGrid outside = SamplePolynomial("X", {-1e39, 1e39, -1, 1}, 2, 2);
    // The samples lie at -1e39, 0 and 1e39. The outer two exceed Single's range and count as
    // missing, while the middle one still evaluates.
    EXPECT_TRUE(std::isnan(outside.At(0, 0)));
    EXPECT_EQ(outside.At(1, 0), 0.0);
    EXPECT_TRUE(std::isnan(outside.At(2, 0)));
}

// Shoelace formula: positive for a counter-clockwise polygon, negative for a clockwise one and 0
// for an empty one. The modulo closes the polygon from the last vertex to the first. The unit
// square from (0, 0) sums to 2 and gives 1.
double SignedArea(const Polyline& polygon) {
    double twice = 0.0;
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        const PlotPoint& p = polygon[k];
        const PlotPoint& q = polygon[(k + 1) % polygon.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    return twice / 2.0;
}

struct FeasibleCase {
    std::string name;
    std::vector<Function> constraints; // each g, holding where g <= 0
    double area;
    double tolerance;
};

void PrintTo(const FeasibleCase& c, std::ostream* os) {
    *os << c.name;
}

class FeasiblePolygonsTest : public testing::TestWithParam<FeasibleCase> {};

TEST_P(FeasiblePolygonsTest, CoversWhereEveryConstraintHolds) {
    const FeasibleCase& c = GetParam();
    // The whole region has area 4, from which the expected areas follow: half of it for the
    // diagonal, 1.3 * 2 = 2.6 for x <= 0.3 and a quarter for the wedge.
    const PlotRegion region{-1, 1, -1, 1};
    std::vector<ValueGrid> grids;
    for (const Function& g : c.constraints) {
        // With odd cell counts no grid line falls on x = 0 or y = 0, so the boundaries run through
        // cells and the polygons have to be clipped there.
        grids.push_back(SampleGrid(region, 17, 13, g));
    }
    double area = 0.0;
    for (const Polyline& polygon : FeasiblePolygons(grids)) {
        const double a = SignedArea(polygon);
        EXPECT_GT(a, 0.0); // counter-clockwise, so one winding fill covers them all
        area += a;
        for (const PlotPoint p : polygon) {
            EXPECT_TRUE(region.Contains({p.x, p.y}));
        }
    }
    // Overlapping polygons would count twice and missing ones not at all.
    EXPECT_NEAR(area, c.area, c.tolerance);
}

// The disc gets a wide tolerance because straight pieces replace its arc. Missing values count as
// not feasible, and an empty list of constraints yields no polygons instead of the whole region.
INSTANTIATE_TEST_SUITE_P(
    Constraints, FeasiblePolygonsTest,
    testing::Values(FeasibleCase{"Diagonal", {[](double x, double y) { return x + y; }}, 2.0, 1e-9},
                    FeasibleCase{
                        "OffTheGridLines", {[](double x, double) { return x - 0.3; }}, 2.6, 1e-9},
                    FeasibleCase{"Wedge",
                                 {[](double x, double y) { return x + y; },
                                  [](double x, double y) { return x - y; }},
                                 1.0,
                                 1e-9},
                    FeasibleCase{"NoneHolds", {[](double x, double) { return 5 - x; }}, 0.0, 0.0},
                    FeasibleCase{"AllHold", {[](double x, double) { return x - 5; }}, 4.0, 1e-9},
                    FeasibleCase{"Disc",
                                 {[](double x, double y) { return x * x + y * y - 0.5; }},
                                 std::numbers::pi * 0.5,
                                 0.02},
                    FeasibleCase{"NoValues", {[](double, double) { return kNaN; }}, 0.0, 0.0},
                    FeasibleCase{"NoConstraints", {}, 0.0, 0.0}),
    [](const testing::TestParamInfo<FeasibleCase>& info) { return info.param.name; });

TEST(PlaceLabel, FindsAFreePlaceOnALongEnoughLine) {
    const PixelRect area{0, 0, 400, 300};
    const Polyline line{{20, 150}, {380, 150}};
    const auto middle = PlaceLabel({line}, 40, 14, area, {});
    ASSERT_TRUE(middle);
    EXPECT_DOUBLE_EQ(middle->x, 200);
    EXPECT_DOUBLE_EQ(middle->y, 150);

    // The first label's box is passed as taken, as a caller does when placing several labels in
    // turn.
    const std::vector<PixelRect> taken{LabelBox(*middle, 40, 14)};
    const auto other = PlaceLabel({line}, 40, 14, area, taken);
    ASSERT_TRUE(other);
    EXPECT_DOUBLE_EQ(other->y, 150);
    // Both labels are 40 wide and sit at the same height, so their centres must be at least 40
    // apart to avoid overlapping.
    EXPECT_GE(std::fabs(other->x - 200), 40);

    // Three refusals: a line no longer than the label itself, a line so near the top that a label
    // centred on it would stick out of the area, and a line whose whole length lies in a taken
    // band from y = 140 to 160.
    EXPECT_FALSE(PlaceLabel({Polyline{{20, 150}, {60, 150}}}, 40, 14, area, {}));
    EXPECT_FALSE(PlaceLabel({Polyline{{20, 1}, {380, 1}}}, 40, 14, area, {}));
    EXPECT_FALSE(PlaceLabel({line}, 40, 14, area, {PixelRect{0, 140, 400, 20}}));
}

TEST(PlaceLabel, KeepsOffThePath) {
    const PixelRect area{0, 0, 400, 300};
    const Polyline line{{20, 150}, {380, 150}};
    // The path crosses the level line at its middle.
    const Polyline path{{200, 20}, {200, 280}};
    // The path is a separate argument from the taken boxes, since a box around a slanting path
    // would block far more room than the path itself.
    const auto place = PlaceLabel({line}, 40, 14, area, {}, path);
    ASSERT_TRUE(place);
    EXPECT_FALSE(Crosses(path, LabelBox(*place, 40, 14)));
    EXPECT_NE(place->x, 200);
}

struct CrossCase {
    std::string name;
    Polyline line;
    bool crosses;
};

void PrintTo(const CrossCase& c, std::ostream* os) {
    *os << c.name;
}

class CrossesTest : public testing::TestWithParam<CrossCase> {};

TEST_P(CrossesTest, TellsWhetherALineMeetsTheBox) {
    const PixelRect box{10, 20, 30, 10}; // x 10..40, y 20..30
    EXPECT_EQ(Crosses(GetParam().line, box), GetParam().crosses);
}

// Diagonal has both ends outside yet enters the box at y = 20, x = 16.7. PastTheCorner overlaps
// the box's extent but passes x = 40 at y = 8.3 and y = 20 at x = 47, so comparing bounding boxes
// is not enough. In SecondPieceThrough the last of three segments is the one that hits.
INSTANTIATE_TEST_SUITE_P(
    Lines, CrossesTest,
    testing::Values(CrossCase{"Through", {{0, 25}, {50, 25}}, true},
                    CrossCase{"Diagonal", {{0, 10}, {50, 40}}, true},
                    CrossCase{"EndsInside", {{20, 25}, {100, 100}}, true},
                    CrossCase{"PointInside", {{20, 25}}, true},
                    CrossCase{"Above", {{0, 5}, {50, 5}}, false},
                    CrossCase{"PastTheCorner", {{35, 0}, {50, 25}}, false},
                    CrossCase{"SecondPieceThrough", {{0, 0}, {5, 0}, {5, 50}, {25, 0}}, true},
                    CrossCase{"PointOutside", {{0, 0}}, false}, CrossCase{"Empty", {}, false}),
    [](const testing::TestParamInfo<CrossCase>& info) { return info.param.name; });

TEST(PixelPath, LeavesOutPointsCloserThanTheDistanceButKeepsBothEnds) {
    const PlotMapping mapping({0, 10, 0, 10}, {0, 0, 100, 100}); // 10 pixels per unit
    const std::vector<PlotPoint> path{{1, 1}, {1.05, 1}, {3, 1}, {3, 3}, {3.01, 3}, {3.02, 3}};
    const Polyline pixels = PixelPath(path, mapping, 1.5);
    // (1.05, 1) is half a pixel from the start and is dropped, and so is (3.01, 3), a tenth of a
    // pixel from (3, 3). That leaves the start, the two corners and the end.
    ASSERT_EQ(pixels.size(), 4U);
    EXPECT_DOUBLE_EQ(pixels[0].x, 10);
    // Pixel y grows downwards, so y = 1 maps to 100 - 10 = 90.
    EXPECT_DOUBLE_EQ(pixels[0].y, 90);
    EXPECT_DOUBLE_EQ(pixels[1].x, 30);
    EXPECT_DOUBLE_EQ(pixels[2].y, 70);
    EXPECT_DOUBLE_EQ(pixels[3].x, 30.2); // the end, though close to the point before it
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Points with a NaN coordinate are left out even at the ends, where the distance rule would
    // otherwise keep them.
    EXPECT_EQ(PixelPath({{nan, 1}, {1, 1}, {1, nan}}, mapping, 1.5).size(), 1U);
    EXPECT_TRUE(PixelPath({}, mapping, 1.5).empty());
}

} // namespace
} // namespace gradijent
