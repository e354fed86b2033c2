#pragma once

#include "plot/plane.hpp"

#include <QPointF>

#include <optional>

class QPainter;

namespace gradijent {

// The tip of the gradient's arrow in pixels: from the point (in the task's coordinates),
// this long, in the direction the gradient (dF/dX, dF/dY) points on the screen; none when
// the gradient is zero or not finite there.
std::optional<QPointF> GradientArrowTip(const PlotView& view, QPointF point, QPointF gradient,
                                        double length);

// The gradient's arrow at a point, from just outside its ring outwards, inside the plot area.
void PaintGradientArrow(QPainter& painter, const PlotView& view, QPointF point, QPointF gradient);

} // namespace gradijent
