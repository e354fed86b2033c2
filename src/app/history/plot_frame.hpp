#pragma once

#include "app/history/plot_mapping.hpp"

#include <QString>

class QPainter;

namespace gradijent {

// What the legend lists besides the path and its two ends.
struct LegendParts {
    bool feasible = false;
    bool boundary = false;
};

// The frame of the plot area, its ticks with their labels, the axis names X and Y, and
// above the area the legend on the right and the title on the left, shortened with
// "..." where it would run into the legend.
void PaintFrame(QPainter& painter, const PlotMapping& mapping, const QString& title,
                LegendParts legend);

} // namespace gradijent
