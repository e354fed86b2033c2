#pragma once

#include "app/history/plot_mapping.hpp"
#include "app/history/plot_point.hpp"

#include <vector>

namespace gradijent {

// The path in pixels, without the points that lie closer than minDistance to the point
// kept before them: a converging run piles thousands of points into a few pixels, which
// look the same drawn once. The start and the end are always kept; non-finite points
// are left out.
Polyline PixelPath(const std::vector<PlotPoint>& path, const PlotMapping& mapping,
                   double minDistance);

} // namespace gradijent
