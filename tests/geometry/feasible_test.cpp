// The feasible region: the exact polygon and boundary of linear constraints, and the
// grid cells of other ones.
#include "geometry/feasible.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace gradijent::geometry {
namespace {

using Function = std::function<double(double, double)>;
// NaN marks a spot where the function has no value. A comparison with it is false, so g <= 0
// cannot hold there.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Shoelace formula: the cross products of neighbouring corners add up to twice the area, positive
// when the corners run counter-clockwise with y upwards. The modulo joins the last corner to the
// first, so the polygon need not repeat its first point. The unit square (0,0), (1,0), (1,1),
// (0,1) gives 0 + 1 + 1 + 0 = 2, hence area 1. An empty polygon skips the loop and gives 0.
double SignedArea(const Polyline& polygon) {
    double twice = 0.0;
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        const Point& p = polygon[k];
        const Point& q = polygon[(k + 1) % polygon.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    return twice / 2.0;
}

struct FeasibleCase {
    std::string name;
    std::vector<Function> constraints; // each g, holding where g <= 0
    // Expected total inside the 2 by 2 square that the test samples, so 4 means the whole square.
    double area;
    double tolerance;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// the struct. Without it a failure would show the parameter as raw bytes.
void PrintTo(const FeasibleCase& c, std::ostream* os) {
    *os << c.name;
}

class FeasiblePolygonsTest : public testing::TestWithParam<FeasibleCase> {};

TEST_P(FeasiblePolygonsTest, CoversWhereEveryConstraintHolds) {
    const FeasibleCase& c = GetParam();
    const Rect region = Rect::FromEdges(-1, 1, -1, 1);
    std::vector<ValueGrid> grids;
    for (const Function& g : c.constraints) {
        // Each constraint is sampled with the same region and cell counts, so a given cell covers
        // the same spot in every grid. With 17 and 13 cells across a width of 2, the lines x = 0
        // and y = 0 fall inside cells, not on grid lines.
        grids.push_back(SampleGrid(region, 17, 13, g));
    }
    double area = 0.0;
    for (const Polyline& polygon : FeasiblePolygons(grids)) {
        const double a = SignedArea(polygon);
        EXPECT_GT(a, 0.0); // counter-clockwise, so one winding fill covers them all
        area += a;
        for (const Point p : polygon) {
            EXPECT_TRUE(region.Contains(p));
        }
    }
    // Overlapping polygons would count twice and missing ones not at all.
    EXPECT_NEAR(area, c.area, c.tolerance);
}

// Linear constraints interpolate exactly, so they get 1e-9: x <= 0.3 leaves 1.3 * 2 = 2.6, and the
// wedge is a quarter of the square. The disc has straight pieces in place of its arc, hence 0.02.
// An empty list of grids yields no polygon at all, unlike FeasiblePolygon below, which returns the
// whole rectangle when nothing constrains it.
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

struct LinearCase {
    std::string name;
    std::string g;
    // The half-plane a*x + b*y + c <= 0, or nothing when g is not linear.
    std::optional<HalfPlane> expected;
};

class LinearConstraintTest : public testing::TestWithParam<LinearCase> {};

TEST_P(LinearConstraintTest, ReadsTheCoefficientsOfALinearG) {
    const std::optional<HalfPlane> plane = LinearConstraint(GetParam().g);
    // Must stop the test on a mismatch: the block below dereferences both optionals after testing
    // just one.
    ASSERT_EQ(plane.has_value(), GetParam().expected.has_value());
    if (plane) {
        EXPECT_EQ(plane->a, GetParam().expected->a);
        EXPECT_EQ(plane->b, GetParam().expected->b);
        EXPECT_EQ(plane->c, GetParam().expected->c);
    }
}

// Like terms are summed: X+X-Y+2-1 gives a = 2, b = -1, c = 1. The expected coefficients are exact
// in binary, which is why the test can compare them with EXPECT_EQ.
INSTANTIATE_TEST_SUITE_P(
    Texts, LinearConstraintTest,
    testing::Values(LinearCase{"Sum", "X+Y-10", HalfPlane{1, 1, -10}},
                    LinearCase{"OneVariable", "Y-5", HalfPlane{0, 1, -5}},
                    LinearCase{"Coefficients", "-2X+0.5Y", HalfPlane{-2, 0.5, 0}},
                    LinearCase{"FirstPowerWritten", "X^1-3", HalfPlane{1, 0, -3}},
                    LinearCase{"RepeatedTerms", "X+X-Y+2-1", HalfPlane{2, -1, 1}},
                    LinearCase{"Square", "X^2+Y-1", std::nullopt},
                    LinearCase{"Product", "XY-1", std::nullopt},
                    LinearCase{"Absent", "N", std::nullopt}),
    [](const testing::TestParamInfo<LinearCase>& info) { return info.param.name; });

struct PolygonCase {
    std::string name;
    std::vector<HalfPlane> constraints;
    // Zero stands for an empty polygon, which the test checks separately.
    double area;
};

class FeasiblePolygonTest : public testing::TestWithParam<PolygonCase> {};

// The region's rectangle cut by each half-plane: no grid, so the area is exact.
TEST_P(FeasiblePolygonTest, IsTheExactIntersection) {
    const Rect region = Rect::FromEdges(-1, 1, -1, 1);
    const Polyline polygon = FeasiblePolygon(region, GetParam().constraints);
    if (GetParam().area == 0.0) {
        EXPECT_TRUE(polygon.empty());
        return;
    }
    EXPECT_DOUBLE_EQ(SignedArea(polygon), GetParam().area);
    // The half-planes and the rectangle are convex, so checking the corners covers the whole
    // polygon. Corners on the rectangle's border have to count as contained; those on a cut may
    // miss it by rounding, hence 1e-12.
    for (const Point p : polygon) {
        EXPECT_TRUE(region.Contains(p));
        for (const HalfPlane& h : GetParam().constraints) {
            EXPECT_LE(h.a * p.x + h.b * p.y + h.c, 1e-12);
        }
    }
}

// The triangle is x + y <= 1 with x >= 0 and y >= 0, the last two written as -x <= 0 and -y <= 0:
// two legs of 1, area 0.5.
INSTANTIATE_TEST_SUITE_P(
    Constraints, FeasiblePolygonTest,
    testing::Values(PolygonCase{"Diagonal", {{1, 1, 0}}, 2.0},
                    PolygonCase{"OffTheGridLines", {{1, 0, -0.3}}, 2.6},
                    PolygonCase{"Wedge", {{1, 1, 0}, {1, -1, 0}}, 1.0},
                    PolygonCase{"Triangle", {{1, 1, -1}, {-1, 0, 0}, {0, -1, 0}}, 0.5},
                    PolygonCase{"NoneHolds", {{-1, 0, 5}}, 0.0},
                    PolygonCase{"AllHold", {{1, 0, -5}}, 4.0},
                    PolygonCase{"NoConstraints", {}, 4.0}),
    [](const testing::TestParamInfo<PolygonCase>& info) { return info.param.name; });

TEST(BoundarySegment, EndsOnTheRegionsEdges) {
    const Rect region = Rect::FromEdges(-1, 1, -1, 1);
    const std::optional<Segment> diagonal = BoundarySegment(region, {1, 1, 0});
    ASSERT_TRUE(diagonal);
    // The order of the ends is fixed here too: going from (1,-1) to (-1,1), the side where x + y
    // <= 0 lies on the left, with y upwards.
    EXPECT_EQ(diagonal->from, (Point{1, -1}));
    EXPECT_EQ(diagonal->to, (Point{-1, 1}));
    // The line x = 1 runs along the rectangle's own right edge and still counts as a full segment
    // of length 2.
    const std::optional<Segment> edge = BoundarySegment(region, {1, 0, -1});
    ASSERT_TRUE(edge);
    EXPECT_DOUBLE_EQ(edge->Length(), 2.0);
    EXPECT_DOUBLE_EQ(edge->from.x, 1.0);
    EXPECT_DOUBLE_EQ(edge->to.x, 1.0);
    // In the region x + y reaches at most 2, so the line x + y = 10 misses it. With a and b both
    // zero there is no line to draw, even though -1 <= 0 holds everywhere.
    EXPECT_FALSE(BoundarySegment(region, {1, 1, -10}));
    EXPECT_FALSE(BoundarySegment(region, {0, 0, -1}));
}

} // namespace
} // namespace gradijent::geometry
