#pragma once

#include "geometry/plane.hpp"

class QPainter;

namespace gradijent {

// The gradient's arrow at a point of the plane (the gradient dF/dX, dF/dY there), from
// just outside its ring outwards, inside the plot area; nothing where the gradient is
// zero or not finite.
void PaintGradientArrow(QPainter& painter, const geometry::PlotView& view, geometry::Point point,
                        geometry::Point gradient);

} // namespace gradijent
