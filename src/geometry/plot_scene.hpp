#pragma once

#include "geometry/shapes.hpp"
#include "solver/iteration_history.hpp"
#include "solver/run.hpp"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gradijent::geometry {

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
    Rect region;
    std::vector<ContourLevel> contours;         // of the objective
    std::vector<ConstraintBoundary> boundaries; // g = 0 of each present constraint
    std::vector<Polygon> feasible;              // empty without constraints
};

// Grid cells of about a few pixels, so contour lines look smooth at any size.
struct GridSize {
    int columns = 0;
    int rows = 0;
};
GridSize GridSizeFor(const Rect& area);

// The contours of an objective text (the task's, or the objective with the penalties of
// some iteration) and the constraints g <= 0 ("N" or empty where absent). Linear
// constraints get their boundary as an exact segment and, when all are linear, the
// feasible region as one exact polygon; the others are traced on the grid.
PlotScene BuildPlotScene(std::string_view objective, std::span<const std::string> constraints,
                         const Rect& region, GridSize cells);

// The line under the plot: the last point of the run and whether it keeps the
// constraints, "Rjesenje: (X,Y)=0.66667 ; -0.33333   Sva ogranicenja su ispunjena.".
// A run that did not end by the stopping rule has no solution, only a last point:
// "Zadnja tacka: (X,Y)=...". Empty for a run without points.
std::string SolutionLine(const IterationHistory& history,
                         EndingReason reason = EndingReason::Converged);

} // namespace gradijent::geometry
