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

std::optional<QPointF> GradientArrowTip(const PlotView& view, QPointF point, QPointF gradient,
                                        double length) {
    const auto tip = geometry::GradientArrowTip(ToPlain(view.toPixels), ToPlain(point),
                                                ToPlain(gradient), length);
    return tip ? std::optional<QPointF>(ToQt(*tip)) : std::nullopt;
}

void PaintGradientArrow(QPainter& painter, const PlotView& view, QPointF point, QPointF gradient) {
    const auto tip = GradientArrowTip(view, point, gradient, kArrowLength);
    if (!tip) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(view.area);
    const QPointF from = view.toPixels.map(point);
    const QPointF unit = (*tip - from) / kArrowLength;
    const QPointF back = -unit * kArrowHead;
    const QPointF side(-back.y() / 2, back.x() / 2);
    painter.setPen(QPen(kGradientArrow, 2.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from + unit * (kMarkerRadius + 3.0), *tip + back);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGradientArrow);
    painter.drawPolygon(QPolygonF({*tip, *tip + back + side, *tip + back - side}));
    painter.restore();
}

} // namespace gradijent
