// The region around a path and its fit to the pixel area.
#include "app/history/plot_mapping.hpp"
#include "app/history/plot_region.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace gradijent {
namespace {

// Checks three steps that bring a path to the screen: finding a region around its points, growing
// that region to the proportions of a pixel area, and mapping it to pixels. The first two run as
// parameterized suites over named cases, and each case's name becomes part of its test's name. The
// last test chains region and mapping for several widget sizes, so it relies on the margin that
// the first suite demands.
struct PathCase {
    std::string name;
    std::vector<PlotPoint> path;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// messages instead of its bytes.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

std::string Name(const testing::TestParamInfo<PathCase>& info) {
    return info.param.name;
}

class RegionAroundPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(RegionAroundPathTest, HoldsEveryPointInsideAMargin) {
    const std::vector<PlotPoint>& path = GetParam().path;
    const PlotRegion region = RegionAroundPath(path);
    // Checked first because an infinite bound would pass the strict comparisons in the loop below.
    ASSERT_TRUE(std::isfinite(region.xMin) && std::isfinite(region.xMax));
    ASSERT_TRUE(std::isfinite(region.yMin) && std::isfinite(region.yMax));
    ASSERT_GT(region.Width(), 0.0);
    ASSERT_GT(region.Height(), 0.0);
    // The extent starts from the first point, so a case here needs at least one; the empty path
    // has its own test.
    double xLow = path.front().x, xHigh = xLow, yLow = path.front().y, yHigh = yLow;
    for (const PlotPoint& p : path) {
        // Strictly inside: a point on the frame would be half hidden.
        EXPECT_LT(region.xMin, p.x) << p.x;
        EXPECT_GT(region.xMax, p.x) << p.x;
        EXPECT_LT(region.yMin, p.y) << p.y;
        EXPECT_GT(region.yMax, p.y) << p.y;
        xLow = std::min(xLow, p.x);
        xHigh = std::max(xHigh, p.x);
        yLow = std::min(yLow, p.y);
        yHigh = std::max(yHigh, p.y);
    }
    // The margin is a margin, not a zoom out: at most a quarter of the extent per side
    // beyond the smallest extent that a path without spread gets.
    const double largest =
        std::max({std::fabs(xLow), std::fabs(xHigh), std::fabs(yLow), std::fabs(yHigh)});
    // The floor grows with the coordinates: a single point at 1e30 gets 1e27, since adding 1 there
    // would be lost to rounding.
    const double smallest = std::max(1.0, 1e-3 * largest);
    // A quarter per side makes 1.5 times the extent. The path from (3, -5) to (3, 7) has no width,
    // so its region may be 1.5 wide and 18 high.
    EXPECT_LE(region.Width(), 1.5 * std::max(xHigh - xLow, smallest));
    EXPECT_LE(region.Height(), 1.5 * std::max(yHigh - yLow, smallest));
}

// Two corners at plus and minus this value lie about 6.8e38 apart, which overflows a float but not
// a double.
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
    const PlotRegion region = RegionAroundPath({{1, 1}, {inf, 0}, {nan, 2}, {2, 3}});
    EXPECT_TRUE(region.Contains({1, 1}));
    EXPECT_TRUE(region.Contains({2, 3}));
    EXPECT_TRUE(std::isfinite(region.xMax));
    // The finite points span x from 1 to 2 only. A NaN width fails this comparison too.
    EXPECT_LT(region.Width(), 10.0);
}

TEST(RegionAroundPath, AnEmptyPathGetsAUsableRegion) {
    const PlotRegion region = RegionAroundPath({});
    EXPECT_GT(region.Width(), 0.0);
    EXPECT_GT(region.Height(), 0.0);
}

struct AspectCase {
    std::string name;
    PlotRegion region;
    double width;
    double height;
};

void PrintTo(const AspectCase& c, std::ostream* os) {
    *os << c.name;
}

class FitToAspectTest : public testing::TestWithParam<AspectCase> {};

TEST_P(FitToAspectTest, KeepsTheRegionAndEqualUnitsOnBothAxes) {
    const AspectCase& c = GetParam();
    // With x and y both 0 to 2 on 800 by 400 pixels, the width has to grow to 4, so x runs from -1
    // to 3 and both axes have 0.005 units per pixel.
    const PlotRegion fitted = FitToAspect(c.region, c.width, c.height);
    EXPECT_LE(fitted.xMin, c.region.xMin);
    EXPECT_GE(fitted.xMax, c.region.xMax);
    EXPECT_LE(fitted.yMin, c.region.yMin);
    EXPECT_GE(fitted.yMax, c.region.yMax);
    EXPECT_NEAR(fitted.Width() / c.width, fitted.Height() / c.height,
                1e-9 * fitted.Width() / c.width);
    // Grown in one direction only, about the centre.
    const bool sameWidth = fitted.Width() == c.region.Width();
    // Compared exactly, as the axis that does not grow must keep its extent unrounded. Both hold
    // when the region already fits, as 4 by 3 does on 800 by 600.
    const bool sameHeight = fitted.Height() == c.region.Height();
    EXPECT_TRUE(sameWidth || sameHeight);
    // The sum of the bounds is twice the centre; the tolerance scales with the extent so that it
    // also suits the huge case.
    EXPECT_NEAR(fitted.xMin + fitted.xMax, c.region.xMin + c.region.xMax, 1e-9 * fitted.Width());
    EXPECT_NEAR(fitted.yMin + fitted.yMax, c.region.yMin + c.region.yMax, 1e-9 * fitted.Height());
}

INSTANTIATE_TEST_SUITE_P(
    Regions, FitToAspectTest,
    testing::Values(AspectCase{"WideArea", {0, 2, 0, 2}, 800, 400},
                    AspectCase{"TallArea", {0, 2, 0, 2}, 300, 600},
                    AspectCase{"ThinVerticalRegion", {-1, 1, -50, 50}, 800, 450},
                    AspectCase{"FlatRegion", {-50, 50, 3, 4}, 400, 400},
                    AspectCase{"AlreadyFitting", {0, 4, 0, 3}, 800, 600},
                    AspectCase{"Huge", {-4e38, 4e38, -1e38, 1e38}, 300, 500}),
    [](const testing::TestParamInfo<AspectCase>& info) { return info.param.name; });

TEST(PlotMapping, PutsTheRegionOnTheAreaWithYUpwards) {
    // Both axes get 100 pixels per unit: 400 over 4 and 200 over 2. Pixel y counts down from the
    // top, so 11.5 lands at 30 + 0.5 * 100 = 80.
    const PlotMapping mapping({-1, 3, 10, 12}, {70, 30, 400, 200});
    EXPECT_DOUBLE_EQ(mapping.PixelX(-1), 70);
    EXPECT_DOUBLE_EQ(mapping.PixelX(3), 470);
    EXPECT_DOUBLE_EQ(mapping.PixelX(1), 270);
    EXPECT_DOUBLE_EQ(mapping.PixelY(12), 30);
    EXPECT_DOUBLE_EQ(mapping.PixelY(10), 230);
    EXPECT_DOUBLE_EQ(mapping.PixelY(11.5), 80);
}

TEST(PlotMapping, AWidgetKeepsItsPathInsideItsPlotArea) {
    const PlotRegion path = RegionAroundPath({{2, 1}, {0, 0}});
    // The first entry fixes the element type, which the bare braces after it need.
    for (const auto& [w, h] : {std::pair{900, 600}, {300, 700}, {1500, 300}, {50, 40}}) {
        const PlotMapping mapping = MappingFor(path, w, h);
        const PixelRect area = mapping.Area();
        EXPECT_GT(area.width, 0.0);
        EXPECT_GT(area.height, 0.0);
        // Of these sizes only 50 by 40 is exempt: its area must have a size and hold the path, but
        // may reach past the widget.
        if (w >= 200 && h >= 200) {
            EXPECT_LE(area.left + area.width, w);
            EXPECT_LE(area.top + area.height, h);
        }
        for (const PlotPoint p : {PlotPoint{2, 1}, PlotPoint{0, 0}}) {
            const PlotPoint px = mapping.ToPixels(p);
            EXPECT_GT(px.x, area.left) << w << "x" << h;
            EXPECT_LT(px.x, area.left + area.width) << w << "x" << h;
            EXPECT_GT(px.y, area.top) << w << "x" << h;
            EXPECT_LT(px.y, area.top + area.height) << w << "x" << h;
        }
    }
}

} // namespace
} // namespace gradijent
