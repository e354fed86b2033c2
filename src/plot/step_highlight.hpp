#pragma once

#include "plot/plane.hpp"

#include <QPointF>

#include <optional>

class QPainter;

namespace gradijent {

// One iteration picked out on the plot: the point it left, the move it made and the
// direction of the gradient there, all in the task's coordinates.
struct StepHighlight {
    QPointF from;
    std::optional<QPointF> to; // none for the start point alone
    QPointF gradient;          // (dF/dX, dF/dY) at `from`
};

// The arrow of the gradient in pixels: from the point, this long, in the direction the
// gradient points on the screen; none when the gradient is zero or not finite there.
std::optional<QPointF> GradientArrowTip(const PlotView& view, const StepHighlight& step,
                                        double length);

// The move as a wide band, drawn under the path so the path stays in view on it.
void PaintStepBand(QPainter& painter, const PlotView& view, const StepHighlight& step);
// A ring around the point left and the gradient's arrow from the ring outwards, drawn
// over the path; the point's own marker stays visible inside the ring.
void PaintStepMarks(QPainter& painter, const PlotView& view, const StepHighlight& step);

} // namespace gradijent
