/*
 * Draws an arrow at a plane point: geometry::GradientArrowTip gives its tip in pixels, and where
 * it gives none, nothing is painted. A shaft and a filled triangular head follow, clipped to the
 * plot area, and the painter's state is put back afterwards.
 */
#include "plot/gradient_arrow.hpp"

#include "plot/plot_style.hpp"
#include "plot/qt_geometry.hpp"

#include <QPainter>
#include <QPolygonF>

namespace gradijent {

namespace {

using namespace plot_style;

constexpr double kArrowLength = 48.0;
constexpr double kArrowHead = 9.0;

} // namespace

void PaintGradientArrow(QPainter& painter, const geometry::PlotView& view, geometry::Point point,
                        geometry::Point gradient) {
    const auto plainTip = geometry::GradientArrowTip(view.toPixels, point, gradient, kArrowLength);
    if (!plainTip) {
        return;
    }
    const QPointF tip = ToQt(*plainTip);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(ToQt(view.area));
    const QPointF from = ToQt(view.toPixels.Map(point));
    const QPointF unit = (tip - from) / kArrowLength;
    const QPointF back = -unit * kArrowHead;
    // A quarter turn of back, halved: the head is 9 pixels long and reaches 4.5 to each side.
    const QPointF side(-back.y() / 2, back.x() / 2);
    painter.setPen(QPen(kGradientArrow, 2.0, Qt::SolidLine, Qt::FlatCap));
    // The shaft stops at the base of the head, so its flat end does not blunt the tip.
    painter.drawLine(from + unit * (kMarkerRadius + 3.0), tip + back);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGradientArrow);
    painter.drawPolygon(QPolygonF({tip, tip + back + side, tip + back - side}));
    painter.restore();
}

} // namespace gradijent
