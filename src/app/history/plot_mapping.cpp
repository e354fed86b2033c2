/*
 * Maps the region linearly onto the pixel area that the fixed margins leave free. MappingFor first
 * fits the region to the area's aspect, so the region drawn can differ from the path's own.
 */
#include "app/history/plot_mapping.hpp"

#include <algorithm>

namespace gradijent {

namespace {
constexpr double kLeftRoom = 78.0;
constexpr double kRightRoom = 18.0;
constexpr double kTopRoom = 30.0;
constexpr double kBottomRoom = 44.0;
constexpr double kSmallestSide = 10.0;
} // namespace

double PlotMapping::PixelX(double x) const {
    return area_.left + (x - region_.xMin) / region_.Width() * area_.width;
}

// Pixel rows grow downwards, so y is measured from yMax. With y from 0 to 10 and an area 526 high
// from top 30, y = 10 gives 30 and y = 0 gives 556.
double PlotMapping::PixelY(double y) const {
    return area_.top + (region_.yMax - y) / region_.Height() * area_.height;
}

PixelRect PlotAreaOf(int widgetWidth, int widgetHeight) {
    return {kLeftRoom, kTopRoom, std::max(kSmallestSide, widgetWidth - kLeftRoom - kRightRoom),
            std::max(kSmallestSide, widgetHeight - kTopRoom - kBottomRoom)};
}

PlotMapping MappingFor(const PlotRegion& pathRegion, int widgetWidth, int widgetHeight) {
    const PixelRect area = PlotAreaOf(widgetWidth, widgetHeight);
    return PlotMapping(FitToAspect(pathRegion, area.width, area.height), area);
}

} // namespace gradijent
