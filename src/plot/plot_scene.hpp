#pragma once

#include "geometry/plot_scene.hpp"
#include "solver/iteration_history.hpp"

#include <QPolygonF>
#include <QRectF>

#include <string_view>
#include <vector>

namespace gradijent {

// The scene of geometry/plot_scene.hpp in Qt's types, as the painter draws it.

struct ContourLevel {
    double value = 0.0;
    std::vector<QPolygonF> lines;
};

struct ConstraintBoundary {
    int number = 0; // 1 to 4, as the user typed the constraints
    std::vector<QPolygonF> lines;
};

struct PlotScene {
    QRectF region;
    std::vector<ContourLevel> contours;         // of the objective, without penalties unless asked
    std::vector<ConstraintBoundary> boundaries; // g = 0 of each present constraint
    std::vector<QPolygonF> feasible;            // empty without constraints
};

PlotScene ToQt(const geometry::PlotScene& scene);

using geometry::GridSize;
GridSize GridSizeFor(const QRectF& area);

// The scene of the run's objective and constraints.
PlotScene BuildPlotScene(const IterationHistory& history, const QRectF& region, GridSize cells);
// The same with the contours of another objective text, such as the objective with the
// penalties of some iteration.
PlotScene BuildPlotScene(const IterationHistory& history, const QRectF& region, GridSize cells,
                         std::string_view objective);

using geometry::SolutionLine;

} // namespace gradijent
