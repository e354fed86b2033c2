// The region around a path, its fit to the pixel area, the view transform and the path
// in pixels.
#include "geometry/plane.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace gradijent::geometry {
namespace {

struct PathCase {
    std::string name;
    Polyline path;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

// GoogleTest needs these names to be unique within the suite and made of letters, digits and
// underscores, so a new case must keep to that.
std::string Name(const testing::TestParamInfo<PathCase>& info) {
    return info.param.name;
}

class RegionAroundPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(RegionAroundPathTest, HoldsEveryPointInsideAMargin) {
    const Polyline& path = GetParam().path;
    const Rect region = RegionAroundPath(path);
    // Checked first, because an infinite edge would pass the strict comparisons below.
    ASSERT_TRUE(std::isfinite(region.left) && std::isfinite(region.Right()));
    ASSERT_TRUE(std::isfinite(region.top) && std::isfinite(region.Bottom()));
    ASSERT_GT(region.width, 0.0);
    ASSERT_GT(region.height, 0.0);
    // The extremes start from the first point, so the path must not be empty; that input has its
    // own test below.
    double xLow = path.front().x, xHigh = xLow, yLow = path.front().y, yHigh = yLow;
    for (const Point& p : path) {
        // Strictly inside: a point on the frame would be half hidden.
        EXPECT_LT(region.left, p.x) << p.x;
        EXPECT_GT(region.Right(), p.x) << p.x;
        EXPECT_LT(region.top, p.y) << p.y;
        EXPECT_GT(region.Bottom(), p.y) << p.y;
        xLow = std::min(xLow, p.x);
        xHigh = std::max(xHigh, p.x);
        yLow = std::min(yLow, p.y);
        yHigh = std::max(yHigh, p.y);
    }
    // The margin is a margin, not a zoom out: at most a quarter of the extent per side
    // beyond the smallest extent that a path without spread gets.
    const double largest =
        std::max({std::fabs(xLow), std::fabs(xHigh), std::fabs(yLow), std::fabs(yHigh)});
    // A path without spread still gets an extent to show. For the point (2,1) it is 1, so the
    // region may be at most 1.5 wide; for (1e30, -1e30) it is 1e27, since adding 1 to 1e30 would
    // be lost in a double's rounding.
    const double smallest = std::max(1.0, 1e-3 * largest);
    // One extent plus a quarter on each side makes the factor 1.5. The vertical path has no x
    // spread and a y spread of 12, so its region is at most 1.5 wide and 18 high.
    EXPECT_LE(region.width, 1.5 * std::max(xHigh - xLow, smallest));
    EXPECT_LE(region.height, 1.5 * std::max(yHigh - yLow, smallest));
}

// The largest Single. The distance between kHuge and -kHuge is about 6.8e38, which overflows a
// Single but fits a double, so the region has to be computed in double.
const float kHuge = std::numeric_limits<float>::max();

INSTANTIATE_TEST_SUITE_P(
    Paths, RegionAroundPathTest,
    testing::Values(
        PathCase{"OnePoint", {{2, 1}}}, PathCase{"OnePointAtTheOrigin", {{0, 0}}},
        PathCase{"VerticalPath", {{3, -5}, {3, 0}, {3, 7}}},
        PathCase{"HorizontalPath", {{-1, 2}, {4, 2}}},
        PathCase{"WorkedExampleZigzag", {{2, 1}, {0.6666666, -0.3333334}, {0.1, 0.05}, {0, 0}}},
        PathCase{"NegativeAndFar", {{-1000, -2000}, {-1001, -1999}}},
        PathCase{"HugeCoordinates", {{3e38, -3e38}, {-kHuge, kHuge}}},
        PathCase{"LargestSingleBothCorners", {{kHuge, kHuge}, {-kHuge, -kHuge}}},
        PathCase{"HugeSinglePoint", {{1e30, -1e30}}},
        PathCase{"HugeWithTinySpread", {{1e30, 1e30}, {std::nextafter(1e30f, 2e30f), 1e30}}},
        PathCase{"TinySpread", {{1e-20, 0}, {2e-20, 1e-20}}}),
    Name);

TEST(RegionAroundPath, LeavesOutPointsThatAreNotFinite) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A point is left out when either coordinate is bad. The two that remain span 1 in x, so a
    // width below 10 shows that the others did not stretch the region.
    const Rect region = RegionAroundPath(Polyline{{1, 1}, {inf, 0}, {nan, 2}, {2, 3}});
    EXPECT_TRUE(region.Contains(Point{1, 1}));
    EXPECT_TRUE(region.Contains(Point{2, 3}));
    EXPECT_TRUE(std::isfinite(region.Right()));
    EXPECT_LT(region.width, 10.0);
}

TEST(RegionAroundPath, AnEmptyPathGetsAUsableRegion) {
    const Rect region = RegionAroundPath({});
    // A zero width or height would leave no finite scale from units to pixels.
    EXPECT_GT(region.width, 0.0);
    EXPECT_GT(region.height, 0.0);
}

// The region is in units of the plane; width and height are the pixel size it has to fill.
struct AspectCase {
    std::string name;
    Rect region;
    double width;
    double height;
};

void PrintTo(const AspectCase& c, std::ostream* os) {
    *os << c.name;
}

class FitToAspectTest : public testing::TestWithParam<AspectCase> {};

TEST_P(FitToAspectTest, KeepsTheRegionAndEqualUnitsOnBothAxes) {
    const AspectCase& c = GetParam();
    const Rect fitted = FitToAspect(c.region, c.width, c.height);
    // The region may only grow, so nothing that was visible is lost. A 2 by 2 region on 800 by 400
    // pixels becomes 4 wide, from -1 to 3, and both axes then have 0.005 units per pixel.
    EXPECT_LE(fitted.left, c.region.left);
    EXPECT_GE(fitted.Right(), c.region.Right());
    EXPECT_LE(fitted.top, c.region.top);
    EXPECT_GE(fitted.Bottom(), c.region.Bottom());
    EXPECT_NEAR(fitted.width / c.width, fitted.height / c.height, 1e-9 * fitted.width / c.width);
    // Grown in one direction only, about the centre.
    const bool sameWidth = fitted.width == c.region.width;
    // Exact equality on purpose: the side that does not grow must be kept as it is, not recomputed
    // with rounding.
    const bool sameHeight = fitted.height == c.region.height;
    EXPECT_TRUE(sameWidth || sameHeight);
    // The sum of two opposite edges is twice the centre, so equal sums mean growth by the same
    // amount on both sides.
    EXPECT_NEAR(fitted.left + fitted.Right(), c.region.left + c.region.Right(),
                1e-9 * fitted.width);
    EXPECT_NEAR(fitted.top + fitted.Bottom(), c.region.top + c.region.Bottom(),
                1e-9 * fitted.height);
}

// The huge region is 8e38 wide, and on 300 by 500 pixels its height grows to about 1.3e39, beyond
// the range of a Single.
INSTANTIATE_TEST_SUITE_P(
    Regions, FitToAspectTest,
    testing::Values(AspectCase{"WideArea", Rect::FromEdges(0, 2, 0, 2), 800, 400},
                    AspectCase{"TallArea", Rect::FromEdges(0, 2, 0, 2), 300, 600},
                    AspectCase{"ThinVerticalRegion", Rect::FromEdges(-1, 1, -50, 50), 800, 450},
                    AspectCase{"FlatRegion", Rect::FromEdges(-50, 50, 3, 4), 400, 400},
                    AspectCase{"AlreadyFitting", Rect::FromEdges(0, 4, 0, 3), 800, 600},
                    AspectCase{"Huge", Rect::FromEdges(-4e38, 4e38, -1e38, 1e38), 300, 500}),
    [](const testing::TestParamInfo<AspectCase>& info) { return info.param.name; });

// The scale is 400 / 4 = 200 / 2 = 100 pixels per unit. Pixel rows count downwards, so y is
// measured from the region's upper value: 11.5 lands at 30 + (12 - 11.5) * 100 = 80, and the low
// edge 10 at the area's bottom, 230.
TEST(PlotView, PutsTheRegionOnTheAreaWithYUpwards) {
    const Transform toPixels =
        ViewOf(Rect::FromEdges(-1, 3, 10, 12), Rect{70, 30, 400, 200}).toPixels;
    const auto pixel = [&](double x, double y) { return toPixels.Map(Point{x, y}); };
    EXPECT_DOUBLE_EQ(pixel(-1, 10).x, 70);
    EXPECT_DOUBLE_EQ(pixel(3, 10).x, 470);
    EXPECT_DOUBLE_EQ(pixel(1, 10).x, 270);
    EXPECT_DOUBLE_EQ(pixel(0, 12).y, 30);
    EXPECT_DOUBLE_EQ(pixel(0, 10).y, 230);
    EXPECT_DOUBLE_EQ(pixel(0, 11.5).y, 80);
}

TEST(PlotView, AWidgetKeepsItsPathInsideItsPlotArea) {
    const Rect path = RegionAroundPath(Polyline{{2, 1}, {0, 0}});
    for (const auto& [w, h] : {std::pair{900, 600}, {300, 700}, {1500, 300}, {50, 40}}) {
        const PlotView view = ViewFor(path, w, h);
        const Rect area = view.area;
        EXPECT_GT(area.width, 0.0);
        EXPECT_GT(area.height, 0.0);
        // At 50 by 40 the area must still have a positive size and hold the path, but it need not
        // fit the widget. Fitting is required only from 200 pixels in both directions.
        if (w >= 200 && h >= 200) {
            EXPECT_LE(area.Right(), w);
            EXPECT_LE(area.Bottom(), h);
        }
        for (const Point p : {Point{2, 1}, Point{0, 0}}) {
            const Point px = view.toPixels.Map(p);
            EXPECT_GT(px.x, area.left) << w << "x" << h;
            EXPECT_LT(px.x, area.Right()) << w << "x" << h;
            EXPECT_GT(px.y, area.top) << w << "x" << h;
            EXPECT_LT(px.y, area.Bottom()) << w << "x" << h;
        }
    }
}

TEST(PixelPath, LeavesOutPointsCloserThanTheDistanceButKeepsBothEnds) {
    // 10 pixels per unit
    const Transform toPixels = ViewOf(Rect::FromEdges(0, 10, 0, 10), Rect{0, 0, 100, 100}).toPixels;
    const Polyline path{{1, 1}, {1.05, 1}, {3, 1}, {3, 3}, {3.01, 3}, {3.02, 3}};
    const Polyline pixels = PixelPath(path, toPixels, 1.5);
    // The point at 1.05 is 0.5 pixels from the one before and is dropped, as is 3.01 at 0.1
    // pixels. The last point is only 0.2 pixels away but stays, which leaves four.
    ASSERT_EQ(pixels.size(), 4);
    EXPECT_DOUBLE_EQ(pixels[0].x, 10);
    EXPECT_DOUBLE_EQ(pixels[0].y, 90);
    EXPECT_DOUBLE_EQ(pixels[1].x, 30);
    EXPECT_DOUBLE_EQ(pixels[2].y, 70);
    EXPECT_DOUBLE_EQ(pixels[3].x, 30.2); // the end, though close to the point before it
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Keeping both ends does not bring back an end that is NaN: only the middle point is left.
    EXPECT_EQ(PixelPath(Polyline{{nan, 1}, {1, 1}, {1, nan}}, toPixels, 1.5).size(), 1);
    EXPECT_TRUE(PixelPath({}, toPixels, 1.5).empty());
}

} // namespace
} // namespace gradijent::geometry
