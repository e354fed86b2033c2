#pragma once

#include "app/history/plot_mapping.hpp"

#include <QString>

class QPainter;

namespace gradijent {

// The frame of the plot area, its ticks with their labels, the axis names X and Y, and
// above the area the title on the left and the legend on the right.
void PaintFrame(QPainter& painter, const PlotMapping& mapping, const QString& title,
                bool withConstraints);

} // namespace gradijent
