// Zoom about a point, pan by a drag and the path point under a click, on the plane's
// regions and the view transform.
#include "geometry/plane.hpp"
#include "geometry/view_navigation.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace gradijent::geometry {
namespace {

// The plane's region on a 400 x 300 pixel area at (10, 20), Y upwards.
Transform ToPixels(const Rect& region) {
    return ViewOf(region, Rect{10, 20, 400, 300}).toPixels;
}

// The fixed point is in plane coordinates. A factor above 1 zooms in, which makes the region
// smaller.
struct ZoomCase {
    std::string name;
    Rect region;
    Point fixed;
    double factor;
};

// The parameterised tests register under Rows/Zoom, apart from the plain TEST(Zoom, ...) cases
// below, which take no parameter.
class Zoom : public testing::TestWithParam<ZoomCase> {};

TEST_P(Zoom, KeepsThePointUnderTheCursorAndTheProportion) {
    const ZoomCase& c = GetParam();
    // The corner case worked through: [-2, 2] x [-1, 2] about (-2, 2) by 2 gives [-2, 0] x [0.5,
    // 2], so the edges through the fixed point stay where they are.
    const Rect zoomed = ZoomedAbout(c.region, c.fixed, c.factor);
    // Each region gets its own transform onto the same pixel area, so equal pixels before and
    // after mean that the point did not move on the screen.
    const Point before = ToPixels(c.region).Map(c.fixed);
    const Point after = ToPixels(zoomed).Map(c.fixed);
    EXPECT_NEAR(after.x, before.x, 1e-6);
    EXPECT_NEAR(after.y, before.y, 1e-6);
    EXPECT_NEAR(zoomed.width / zoomed.height, c.region.width / c.region.height, 1e-9);
    EXPECT_NEAR(zoomed.width, c.region.width / c.factor, c.region.width * 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Zoom,
    testing::Values(
        ZoomCase{"in_about_the_centre", Rect::FromEdges(-2, 2, -1, 2), Point{0, 0.5}, 1.25},
        ZoomCase{"in_about_a_corner", Rect::FromEdges(-2, 2, -1, 2), Point{-2, 2}, 2.0},
        ZoomCase{"out_about_a_point_inside", Rect::FromEdges(0, 8, 0, 6), Point{1, 5}, 0.8},
        ZoomCase{"in_about_a_point_outside", Rect::FromEdges(0, 8, 0, 6), Point{20, -3}, 1.5},
        ZoomCase{"in_near_an_optimum_far_out", Rect::FromEdges(999, 1001, 499, 501),
                 Point{1000.25, 500.5}, 10.0}),
    [](const testing::TestParamInfo<ZoomCase>& info) { return info.param.name; });

TEST(Zoom, TellsApartNeighbouringSinglesButStopsBelow) {
    // The last iterations of a converged run lie a few units of Single's last place apart.
    const float x = 0.6666667f;
    const float next = std::nextafter(x, 1.0f);
    Rect region = Rect::FromEdges(-1, 2, -1, 2);
    // Unlimited, 200 steps would divide the width of 3 by about 2e19, far below the spacing of
    // doubles near 0.67, and the edges of the region would fall together.
    for (int i = 0; i < 200; ++i)
        region = ZoomedAbout(region, Point{x, x}, 1.25);
    // The two floats are about 6e-8 apart, so 10 of the 400 pixels between them need a region no
    // wider than about 2.4e-6.
    const double apart =
        ToPixels(region).Map(Point{next, x}).x - ToPixels(region).Map(Point{x, x}).x;
    EXPECT_GE(apart, 10.0) << "neighbouring points share pixels";
    EXPECT_GT(region.width, 0.0);
    EXPECT_TRUE(region.Contains(Point{x, x}));
    // More zooming does not shrink the region further.
    EXPECT_EQ(ZoomedAbout(region, Point{x, x}, 1.25).width, region.width);
}

TEST(Zoom, OutStopsAtALargestSide) {
    Rect region = Rect::FromEdges(-1, 1, -1, 1);
    // Each step doubles the side, so without a limit it would reach about 5e120. That is still a
    // finite double, which is why the bounds below are checked as well.
    for (int i = 0; i < 400; ++i)
        region = ZoomedAbout(region, Point{0, 0}, 0.5);
    EXPECT_TRUE(std::isfinite(region.width));
    EXPECT_LE(region.width, 1e30);
    EXPECT_GE(region.width, 1e29);
}

TEST(Zoom, IgnoresAFactorThatIsNoZoom) {
    const Rect region = Rect::FromEdges(0, 4, 0, 3);
    // Dividing the sides by such a factor would give an infinite, mirrored, NaN or empty region;
    // the region has to come back unchanged instead.
    for (double factor : {0.0, -2.0, std::nan(""), double(INFINITY)})
        EXPECT_EQ(ZoomedAbout(region, Point{1, 1}, factor), region) << factor;
}

// The grabbed point is in plane coordinates, the delta in pixels, where Y grows downwards.
struct PanCase {
    std::string name;
    Rect region;
    Point grabbed;
    Point delta;
};

class Pan : public testing::TestWithParam<PanCase> {};

TEST_P(Pan, ThePlaneFollowsTheDrag) {
    const PanCase& c = GetParam();
    const Transform before = ToPixels(c.region);
    const Point pixel = before.Map(c.grabbed);
    // The region moves against the drag. In the diagonal case a unit is 50 pixels, so (-17, 23)
    // shifts it by +0.34 in X and, as the Y scale is negative, by +0.46 in Y.
    const Rect panned = PannedByPixels(c.region, before, c.delta);
    const Point after = ToPixels(panned).Map(c.grabbed);
    EXPECT_NEAR(after.x, pixel.x + c.delta.x, 1e-6);
    EXPECT_NEAR(after.y, pixel.y + c.delta.y, 1e-6);
    EXPECT_DOUBLE_EQ(panned.width, c.region.width);
    EXPECT_DOUBLE_EQ(panned.height, c.region.height);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Pan,
    testing::Values(PanCase{"right", Rect::FromEdges(-2, 2, -1, 2), Point{0, 0}, Point{40, 0}},
                    PanCase{"up_means_larger_Y_comes_down", Rect::FromEdges(-2, 2, -1, 2),
                            Point{1, 1}, Point{0, -30}},
                    PanCase{"diagonal", Rect::FromEdges(0, 8, 0, 6), Point{3, 4}, Point{-17, 23}}),
    [](const testing::TestParamInfo<PanCase>& info) { return info.param.name; });

TEST(PathPointNear, FindsTheNearestWithinReachAndPrefersTheLaterOfATie) {
    const Rect region = Rect::FromEdges(0, 4, 0, 3);
    const Transform toPixels = ToPixels(region);
    // Points 2 and 3 coincide, as the last iterations of a converged run do.
    const Polyline path{Point{0.5, 0.5}, Point{2, 2}, Point{3, 1}, Point{3, 1}, Point{NAN, 1}};
    // The offset is added after mapping, so it is in pixels. A unit is 100 pixels here: (0.5, 0.5)
    // lands on (60, 270).
    const auto at = [&](Point p, Point off = {}) { return toPixels.Map(p) + off; };
    // The offset (3, -2) is about 3.6 pixels long, within the reach of 6.
    EXPECT_EQ(PathPointNear(path, toPixels, at(path[0], {3, -2}), 6.0), 0);
    EXPECT_EQ(PathPointNear(path, toPixels, at(path[1]), 6.0), 1);
    EXPECT_EQ(PathPointNear(path, toPixels, at(path[2], {1, 1}), 6.0), 3);
    // The nearest point, (2, 2), is 80 pixels away on each axis, so nothing is in reach. The NaN
    // point at the end of the path must not be picked either.
    EXPECT_EQ(PathPointNear(path, toPixels, at(Point{1.2, 2.8}), 6.0), -1);
    EXPECT_EQ(PathPointNear(Polyline{}, toPixels, at(path[0]), 6.0), -1);
}

} // namespace
} // namespace gradijent::geometry
