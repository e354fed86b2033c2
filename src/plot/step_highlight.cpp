/*
 * Draws one chosen iteration over the plot: a band for its move, and a ring with a gradient arrow
 * for the point it left. Points are mapped to pixels by the view's transform, and whatever is
 * missing or not finite is left out.
 */
#include "plot/step_highlight.hpp"

#include "plot/plot_style.hpp"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace gradijent {

namespace {

using namespace plot_style;

constexpr double kArrowLength = 48.0;
constexpr double kArrowHead = 9.0;

bool Finite(QPointF p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

} // namespace

// With a scale of 50 to the right and 50 upwards, gradient (3, 4) maps to (150, -200), norm 250;
// length 48 then puts the tip at (28.8, -38.4) from the point.
std::optional<QPointF> GradientArrowTip(const PlotView& view, const StepHighlight& step,
                                        double length) {
    if (!Finite(step.from) || !Finite(step.gradient) || step.gradient.isNull()) {
        return std::nullopt;
    }
    // The direction through the transform without its translation: X to the right,
    // the plane's Y upwards, and the same scale on both axes.
    const QPointF screen = view.toPixels.map(step.gradient) - view.toPixels.map(QPointF(0, 0));
    const double norm = std::hypot(screen.x(), screen.y());
    // The negated test catches a NaN as well as a zero, which a tiny gradient can become when the
    // translation is subtracted.
    if (!(norm > 0.0) || !std::isfinite(norm)) {
        return std::nullopt;
    }
    return view.toPixels.map(step.from) + screen * (length / norm);
}

void PaintStepBand(QPainter& painter, const PlotView& view, const StepHighlight& step) {
    if (!Finite(step.from) || !step.to || !Finite(*step.to)) {
        return;
    }
    painter.save();
    painter.setPen(QPen(kHighlight, kHighlightWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(view.toPixels.map(step.from), view.toPixels.map(*step.to));
    painter.restore();
}

void PaintStepMarks(QPainter& painter, const PlotView& view, const StepHighlight& step) {
    if (!Finite(step.from)) {
        return;
    }
    painter.save();
    const QPointF from = view.toPixels.map(step.from);
    const double ring = kMarkerRadius + 3.0;
    if (const auto tip = GradientArrowTip(view, step, kArrowLength)) {
        // The tip lies kArrowLength from the point, so this division gives a unit vector.
        const QPointF unit = (*tip - from) / kArrowLength;
        const QPointF back = -unit * kArrowHead;
        // Perpendicular to back and half as long: the head is 9 pixels long and 9 wide.
        const QPointF side(-back.y() / 2, back.x() / 2);
        painter.setPen(QPen(kGradientArrow, 2.0, Qt::SolidLine, Qt::FlatCap));
        // The shaft stops at the base of the head, so its width does not blunt the tip.
        painter.drawLine(from + unit * ring, *tip + back);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kGradientArrow);
        painter.drawPolygon(QPolygonF({*tip, *tip + back + side, *tip + back - side}));
    }
    painter.setPen(QPen(kHighlight, 2.0));
    // The arrow leaves a filled brush behind; without this reset the ring would be painted solid
    // over the marker.
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(from, ring, ring);
    painter.restore();
}

} // namespace gradijent
