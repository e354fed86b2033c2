#pragma once

#include "app/history/plot_point.hpp"
#include "app/history/plot_region.hpp"

namespace gradijent {

// A rectangle of pixels: the plot area inside a widget or an image.
struct PixelRect {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
};

// From the task's plane to pixels: the region fills the pixel area, Y grows upwards.
class PlotMapping {
  public:
    PlotMapping() = default;
    PlotMapping(const PlotRegion& region, const PixelRect& area) : region_(region), area_(area) {}

    const PlotRegion& Region() const { return region_; }
    const PixelRect& Area() const { return area_; }

    double PixelX(double x) const;
    double PixelY(double y) const;
    PlotPoint ToPixels(PlotPoint p) const { return {PixelX(p.x), PixelY(p.y)}; }

  private:
    PlotRegion region_;
    PixelRect area_;
};

// The plot area of a widget of the given size: what is left inside the room for the
// legend above, the tick labels on the left and the ticks and X label below.
PixelRect PlotAreaOf(int widgetWidth, int widgetHeight);

// The mapping a widget of this size uses for a path's region.
PlotMapping MappingFor(const PlotRegion& pathRegion, int widgetWidth, int widgetHeight);

} // namespace gradijent
