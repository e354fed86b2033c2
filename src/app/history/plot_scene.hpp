#pragma once

#include "app/history/plot_mapping.hpp"
#include "app/history/plot_point.hpp"
#include "app/history/plot_region.hpp"
#include "solver/iteration_history.hpp"

#include <vector>

namespace gradijent {

struct ContourLevel {
    double value = 0.0;
    std::vector<Polyline> lines;
};

struct ConstraintBoundary {
    int number = 0; // 1 to 4, as the user typed the constraints
    std::vector<Polyline> lines;
};

// Everything the plot draws besides the path, in the task's coordinates: it depends on
// the region only, so it is built once per region and merely mapped at every repaint.
struct PlotScene {
    PlotRegion region;
    std::vector<ContourLevel> contours;         // of the objective without penalties
    std::vector<ConstraintBoundary> boundaries; // g = 0 of each present constraint
    std::vector<Polyline> feasible;             // empty without constraints
};

// Grid cells of about a few pixels, so contour lines look smooth at any size.
struct GridSize {
    int columns = 0;
    int rows = 0;
};
GridSize GridSizeFor(const PixelRect& area);

PlotScene BuildPlotScene(const IterationHistory& history, const PlotRegion& region, GridSize cells);

// The points of the run in order, start first.
std::vector<PlotPoint> PathOf(const IterationHistory& history);

} // namespace gradijent
