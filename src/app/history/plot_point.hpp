#pragma once

#include <vector>

namespace gradijent {

// A point of the plot in the task's own coordinates (X, Y) or, once mapped, in pixels.
struct PlotPoint {
    double x = 0.0;
    double y = 0.0;
};

using Polyline = std::vector<PlotPoint>;

} // namespace gradijent
