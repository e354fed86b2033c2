// Points, rectangles and the view transform: what the label places and the drag rely on.
#include "geometry/shapes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace gradijent::geometry {
namespace {

// Contains is asked of outer about inner only, while Intersects is asked both ways round, so one
// expected value serves both directions.
struct RectPairCase {
    std::string name;
    Rect outer;
    Rect inner;
    bool contains;
    bool intersects;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const RectPairCase& c, std::ostream* os) {
    *os << c.name;
}

class RectPairTest : public testing::TestWithParam<RectPairCase> {};

TEST_P(RectPairTest, ContainsAndIntersects) {
    const RectPairCase& c = GetParam();
    EXPECT_EQ(c.outer.Contains(c.inner), c.contains);
    EXPECT_EQ(c.outer.Intersects(c.inner), c.intersects);
    // Intersecting is symmetric.
    EXPECT_EQ(c.inner.Intersects(c.outer), c.intersects);
}

// Rect lists left, top, width and height: the inner box of OnTheEdgesInside ends at 6 + 4 = 10,
// exactly on the outer edge, that of Overlapping at 8 + 4 = 12, past it. The names become part of
// the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Pairs, RectPairTest,
    testing::Values(RectPairCase{"Inside", {0, 0, 10, 10}, {2, 3, 4, 5}, true, true},
                    RectPairCase{"Same", {0, 0, 10, 10}, {0, 0, 10, 10}, true, true},
                    // A label box may reach the edge of the plot area.
                    RectPairCase{"OnTheEdgesInside", {0, 0, 10, 10}, {6, 0, 4, 10}, true, true},
                    RectPairCase{"Overlapping", {0, 0, 10, 10}, {8, 8, 4, 4}, false, true},
                    // Boxes that only touch are both kept.
                    RectPairCase{"TouchingOnTheRight", {0, 0, 10, 10}, {10, 0, 5, 5}, false, false},
                    RectPairCase{"TouchingBelow", {0, 0, 10, 10}, {0, 10, 5, 5}, false, false},
                    RectPairCase{"Apart", {0, 0, 10, 10}, {20, 20, 1, 1}, false, false},
                    RectPairCase{"NoWidth", {0, 0, 10, 10}, {2, 2, 0, 5}, false, false},
                    RectPairCase{"NoHeight", {0, 0, 10, 10}, {2, 2, 5, 0}, false, false},
                    RectPairCase{
                        "NegativeSizeCountsBack", {10, 10, -10, -10}, {2, 3, 4, 5}, true, true}),
    [](const testing::TestParamInfo<RectPairCase>& info) { return info.param.name; });

// FromEdges takes both X edges before both Y edges: X runs from -1 to 3 and Y from 2 to 5, so the
// centre is (1, 3.5).
TEST(Rect, ContainsThePointsOfItsEdges) {
    const Rect r = Rect::FromEdges(-1, 3, 2, 5);
    EXPECT_EQ(r.Right(), 3.0);
    EXPECT_EQ(r.Bottom(), 5.0);
    EXPECT_EQ(r.Centre(), (Point{1, 3.5}));
    for (const Point p : {Point{-1, 2}, Point{3, 5}, Point{0, 4}})
        EXPECT_TRUE(r.Contains(p)) << p.x << " " << p.y;
    for (const Point p : {Point{-1.5, 3}, Point{0, 5.25}})
        EXPECT_FALSE(r.Contains(p)) << p.x << " " << p.y;
    // Without width a rectangle contains nothing, not even a point on its own line X = 1.
    EXPECT_FALSE(Rect::FromEdges(1, 1, 0, 4).Contains(Point{1, 2}));
    EXPECT_EQ(r.Translated({2, -1}), Rect::FromEdges(1, 5, 1, 4));
}

TEST(Transform, MapsAndMapsBack) {
    // The scales come before the shifts: X maps to 2 * 1 + 10 = 12 and Y to -4 * 1 + 300 = 296.
    const Transform t{2.0, -4.0, 10.0, 300.0};
    EXPECT_EQ(t.Map(Point{1, 1}), (Point{12, 296}));
    EXPECT_EQ(t.Map(Polyline{{0, 0}, {-1, 0.5}}), (Polyline{{10, 300}, {8, 298}}));
    const std::optional<Transform> back = t.Inverted();
    ASSERT_TRUE(back);
    for (const Point p : {Point{0, 0}, Point{3.25, -7}, Point{1e6, 1e-3}}) {
        const Point again = back->Map(t.Map(p));
        EXPECT_NEAR(again.x, p.x, 1e-9 * std::max(1.0, std::fabs(p.x)));
        EXPECT_NEAR(again.y, p.y, 1e-9 * std::max(1.0, std::fabs(p.y)));
    }
}

// One scale near zero is enough to rule out the inverse, whatever its sign. A size of 1e-12 still
// counts as zero, 2e-12 does not.
TEST(Transform, AScaleNearZeroHasNoInverse) {
    EXPECT_FALSE((Transform{1e-13, 1.0, 0.0, 0.0}.Inverted()));
    EXPECT_FALSE((Transform{1.0, -1e-12, 0.0, 0.0}.Inverted()));
    EXPECT_TRUE((Transform{2e-12, -2e-12, 5.0, 5.0}.Inverted()));
}

TEST(Point, DistanceAndPointsBetween) {
    EXPECT_EQ(Distance({1, 1}, {4, 5}), 5.0);
    // No overflow on the way, as a path far out still needs its lengths.
    EXPECT_DOUBLE_EQ(Distance({0, 0}, {3e200, 4e200}), 5e200);
    // A quarter of the way along: 1 + 0.25 * 4 = 2 and 2 - 0.25 * 4 = 1.
    EXPECT_EQ(PointAt({1, 2}, {5, -2}, 0.25), (Point{2, 1}));
    EXPECT_TRUE(IsFinite({1, -1e300}));
    EXPECT_FALSE(IsFinite({std::numeric_limits<double>::infinity(), 0}));
    EXPECT_FALSE(IsFinite({0, std::nan("")}));
}

} // namespace
} // namespace gradijent::geometry
