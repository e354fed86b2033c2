#pragma once

#include "app/history/plot_mapping.hpp"
#include "app/history/plot_point.hpp"
#include "app/history/plot_scene.hpp"

#include <QString>

#include <vector>

class QPainter;

namespace gradijent {

// The whole plot into a painter of the given size: the feasible region, the labelled
// contour lines, the constraint boundaries and the path inside the plot area, then the
// frame, the axes and the legend around it.
void PaintPlot(QPainter& painter, int width, int height, const PlotMapping& mapping,
               const PlotScene& scene, const std::vector<PlotPoint>& path, const QString& title);

} // namespace gradijent
