#pragma once

#include "app/history/plot_point.hpp"

#include <vector>

namespace gradijent {

// The rectangle of the task's plane that a plot shows; always xMin < xMax and yMin < yMax.
struct PlotRegion {
    double xMin = -1.0;
    double xMax = 1.0;
    double yMin = -1.0;
    double yMax = 1.0;

    double Width() const { return xMax - xMin; }
    double Height() const { return yMax - yMin; }
    bool Contains(PlotPoint p) const {
        return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
    }
};

// Every finite point of the path with a margin around it. A path without extent in a
// direction (one point, a vertical or horizontal path) still gets a region of some width
// there, relative to the coordinates' size so that huge coordinates keep a usable region.
PlotRegion RegionAroundPath(const std::vector<PlotPoint>& path);

// The region grown about its centre until its sides are in the proportion of the pixel
// area, so that one unit is as long on X as on Y and the steps of the gradient method
// keep their right angles on the screen.
PlotRegion FitToAspect(const PlotRegion& region, double pixelWidth, double pixelHeight);

} // namespace gradijent
