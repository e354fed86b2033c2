// Zoom about a point, pan by a drag and the path point under a click, on the plane's
// regions and the view transform.
#include "plot/plane.hpp"
#include "plot/view_navigation.hpp"

#include "plane_rect.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace gradijent {
namespace {

using test::Plane;

// The plane's region on a 400 x 300 pixel area at (10, 20), Y upwards.
QTransform ToPixels(const QRectF& region) {
    // QRectF takes left, top, width and height here, unlike Plane, which takes the smallest and
    // largest coordinate of each axis.
    return ViewOf(region, QRectF(10, 20, 400, 300)).toPixels;
}

// Rows hold plane coordinates; only the mapped points in the test are pixels. The name doubles as
// the test name, so it keeps to letters, digits and underscores.
struct ZoomCase {
    std::string name;
    QRectF region;
    QPointF fixed;
    double factor;
};

class Zoom : public testing::TestWithParam<ZoomCase> {};

TEST_P(Zoom, KeepsThePointUnderTheCursorAndTheProportion) {
    const ZoomCase& c = GetParam();
    // For the row about the centre, a width of 4 and a height of 3 divided by 1.25 give 3.2 and
    // 2.4, which leaves the proportion at 4 : 3.
    const QRectF zoomed = ZoomedAbout(c.region, c.fixed, c.factor);
    const QPointF before = ToPixels(c.region).map(c.fixed);
    const QPointF after = ToPixels(zoomed).map(c.fixed);
    // The pixel tolerance is absolute, while that of the width below scales with the region, so it
    // suits small and large regions alike.
    EXPECT_NEAR(after.x(), before.x(), 1e-6);
    EXPECT_NEAR(after.y(), before.y(), 1e-6);
    EXPECT_NEAR(zoomed.width() / zoomed.height(), c.region.width() / c.region.height(), 1e-9);
    EXPECT_NEAR(zoomed.width(), c.region.width() / c.factor, c.region.width() * 1e-12);
}

// The fixed point may lie outside the region, as (20, -3) does, and must keep its pixel there too.
// The last row has large coordinates against a small side: 2 / 10 leaves a width of 0.2 around X =
// 1000.
INSTANTIATE_TEST_SUITE_P(
    Rows, Zoom,
    testing::Values(ZoomCase{"in_about_the_centre", Plane(-2, 2, -1, 2), QPointF(0, 0.5), 1.25},
                    ZoomCase{"in_about_a_corner", Plane(-2, 2, -1, 2), QPointF(-2, 2), 2.0},
                    ZoomCase{"out_about_a_point_inside", Plane(0, 8, 0, 6), QPointF(1, 5), 0.8},
                    ZoomCase{"in_about_a_point_outside", Plane(0, 8, 0, 6), QPointF(20, -3), 1.5},
                    ZoomCase{"in_near_an_optimum_far_out", Plane(999, 1001, 499, 501),
                             QPointF(1000.25, 500.5), 10.0}),
    [](const testing::TestParamInfo<ZoomCase>& info) { return info.param.name; });

TEST(Zoom, TellsApartNeighbouringSinglesButStopsBelow) {
    // The last iterations of a converged run lie a few units of Single's last place apart.
    const float x = 0.6666667f;
    // The neighbour is taken in float, the precision of the path's points. In double the next
    // value would be far closer and no longer stand for two distinct iterations.
    const float next = std::nextafter(x, 1.0f);
    QRectF region = Plane(-1, 2, -1, 2);
    for (int i = 0; i < 200; ++i)
        region = ZoomedAbout(region, QPointF(x, x), 1.25);
    // Both points share the same Y, so the difference in X is their whole distance on the screen.
    const double apart =
        ToPixels(region).map(QPointF(next, x)).x() - ToPixels(region).map(QPointF(x, x)).x();
    EXPECT_GE(apart, 10.0) << "neighbouring points share pixels";
    EXPECT_GT(region.width(), 0.0);
    // QRectF contains no point once its width or height is zero, so this also shows that neither
    // side has collapsed.
    EXPECT_TRUE(region.contains(QPointF(x, x)));
    // More zooming does not shrink the region further.
    EXPECT_EQ(ZoomedAbout(region, QPointF(x, x), 1.25).width(), region.width());
}

TEST(Zoom, OutStopsAtALargestSide) {
    QRectF region = Plane(-1, 1, -1, 1);
    // A factor of 0.5 doubles the side: 2, 4, 8 and so on. The limit is reached after about a
    // hundred steps, and the remaining ones must leave the side between 1e29 and 1e30.
    for (int i = 0; i < 400; ++i)
        region = ZoomedAbout(region, QPointF(0, 0), 0.5);
    EXPECT_TRUE(std::isfinite(region.width()));
    EXPECT_LE(region.width(), 1e30);
    EXPECT_GE(region.width(), 1e29);
}

TEST(Zoom, IgnoresAFactorThatIsNoZoom) {
    const QRectF region = Plane(0, 4, 0, 3);
    // NaN fails every ordered comparison, so a check for factor <= 0 alone would let it through;
    // infinity is positive and needs its own check as well.
    for (double factor : {0.0, -2.0, std::nan(""), double(INFINITY)})
        EXPECT_EQ(ZoomedAbout(region, QPointF(1, 1), factor), region) << factor;
}

struct PanCase {
    std::string name;
    QRectF region;
    QPointF grabbed;
    QPointF delta;
};

class Pan : public testing::TestWithParam<PanCase> {};

TEST_P(Pan, ThePlaneFollowsTheDrag) {
    const PanCase& c = GetParam();
    const QTransform before = ToPixels(c.region);
    const QPointF pixel = before.map(c.grabbed);
    // The transform handed over is the one from before the drag, which turns the pixel delta into
    // plane units. For the first row a unit is 100 pixels, so 40 to the right moves the region to
    // [-2.4, 1.6].
    const QRectF panned = PannedByPixels(c.region, before, c.delta);
    const QPointF after = ToPixels(panned).map(c.grabbed);
    EXPECT_NEAR(after.x(), pixel.x() + c.delta.x(), 1e-6);
    EXPECT_NEAR(after.y(), pixel.y() + c.delta.y(), 1e-6);
    // A pan only shifts the region. A changed side would also change the scale, and the plot would
    // zoom while being dragged.
    EXPECT_DOUBLE_EQ(panned.width(), c.region.width());
    EXPECT_DOUBLE_EQ(panned.height(), c.region.height());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Pan,
    testing::Values(PanCase{"right", Plane(-2, 2, -1, 2), QPointF(0, 0), QPointF(40, 0)},
                    PanCase{"up_means_larger_Y_comes_down", Plane(-2, 2, -1, 2), QPointF(1, 1),
                            QPointF(0, -30)},
                    PanCase{"diagonal", Plane(0, 8, 0, 6), QPointF(3, 4), QPointF(-17, 23)}),
    [](const testing::TestParamInfo<PanCase>& info) { return info.param.name; });

// The result is an index into the path, or -1 when no point is within the reach, which is given in
// pixels and so does not depend on the zoom.
TEST(PathPointNear, FindsTheNearestWithinReachAndPrefersTheLaterOfATie) {
    const QRectF region = Plane(0, 4, 0, 3);
    const QTransform toPixels = ToPixels(region);
    // Points 2 and 3 coincide, as the last iterations of a converged run do.
    const QPolygonF path{QPointF(0.5, 0.5), QPointF(2, 2), QPointF(3, 1), QPointF(3, 1),
                         QPointF(NAN, 1)};
    const auto at = [&](QPointF p, QPointF off = {}) { return toPixels.map(p) + off; };
    EXPECT_EQ(PathPointNear(path, toPixels, at(path[0], {3, -2}), 6.0), 0);
    EXPECT_EQ(PathPointNear(path, toPixels, at(path[1]), 6.0), 1);
    // Points 2 and 3 are equally far, about 1.4 pixels, from the click; the higher index wins, so
    // the later iteration is the one found.
    EXPECT_EQ(PathPointNear(path, toPixels, at(path[2], {1, 1}), 6.0), 3);
    EXPECT_EQ(PathPointNear(path, toPixels, at(QPointF(1.2, 2.8)), 6.0), -1);
    // path[0] only supplies a pixel position here; the path searched is empty, which must give -1
    // as well.
    EXPECT_EQ(PathPointNear(QPolygonF{}, toPixels, at(path[0]), 6.0), -1);
}

} // namespace
} // namespace gradijent
