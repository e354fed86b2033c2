#pragma once

#include "plot/plane.hpp"
#include "solver/iteration_history.hpp"
#include "solver/solve.hpp"

#include <QPolygonF>
#include <QRectF>

#include <string>
#include <string_view>
#include <vector>

namespace gradijent {

struct ContourLevel {
    double value = 0.0;
    std::vector<QPolygonF> lines;
};

struct ConstraintBoundary {
    int number = 0; // 1 to 4, as the user typed the constraints
    std::vector<QPolygonF> lines;
};

// Everything the plot draws besides the path, in the task's coordinates: it depends on
// the region only, so it is built once per region and merely mapped at every repaint.
struct PlotScene {
    QRectF region;
    std::vector<ContourLevel> contours;         // of the objective, without penalties unless asked
    std::vector<ConstraintBoundary> boundaries; // g = 0 of each present constraint
    std::vector<QPolygonF> feasible;            // empty without constraints
};

// Grid cells of about a few pixels, so contour lines look smooth at any size.
struct GridSize {
    int columns = 0;
    int rows = 0;
};
GridSize GridSizeFor(const QRectF& area);

// Linear constraints get their boundary as an exact segment and, when all are linear,
// the feasible region as one exact polygon; the others are traced on the grid.
PlotScene BuildPlotScene(const IterationHistory& history, const QRectF& region, GridSize cells);
// The same with the contours of another objective text, such as the objective with the
// penalties of some iteration.
PlotScene BuildPlotScene(const IterationHistory& history, const QRectF& region, GridSize cells,
                         std::string_view objective);

// The line under the plot: the last point of the run and whether it keeps the
// constraints, "Rjesenje: (X,Y)=0.66667 ; -0.33333   Sva ogranicenja su ispunjena.".
// A run that did not end by the stopping rule has no solution, only a last point:
// "Zadnja tacka: (X,Y)=...". Empty for a run without points.
std::string SolutionLine(const IterationHistory& history,
                         EndingReason reason = EndingReason::Converged);

} // namespace gradijent
