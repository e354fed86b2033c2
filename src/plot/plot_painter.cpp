#include "plot/plot_painter.hpp"

#include "plot/labels.hpp"
#include "plot/nice_numbers.hpp"
#include "plot/plot_style.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>

namespace gradijent {

namespace {

using namespace plot_style;

constexpr double kLabelPadding = 3.0;
// Closer path points than this draw as one.
constexpr double kPathResolution = 1.5;

constexpr double kTickLength = 5.0;
constexpr double kPixelsPerXTick = 90.0;
constexpr double kPixelsPerYTick = 60.0;
constexpr double kLegendGap = 14.0;
constexpr double kSwatch = 12.0;

void PaintTicks(QPainter& painter, const PlotView& view) {
    const QRectF area = view.area;
    const QRectF& region = view.region;
    const QFontMetricsF metrics(painter.font());
    const double bottom = area.top() + area.height();
    painter.setPen(QPen(kFrame, 1.0));

    const int xWanted = std::max(2, static_cast<int>(area.width() / kPixelsPerXTick));
    for (const double x : AxisTicks(region.left(), region.right(), xWanted)) {
        const double px = view.toPixels.map(QPointF(x, 0.0)).x();
        painter.drawLine(QPointF(px, bottom), QPointF(px, bottom + kTickLength));
        const QString text = QString::fromStdString(LabelText(x));
        const double w = metrics.horizontalAdvance(text);
        painter.drawText(QPointF(px - w / 2.0, bottom + kTickLength + metrics.ascent() + 1.0),
                         text);
    }
    const int yWanted = std::max(2, static_cast<int>(area.height() / kPixelsPerYTick));
    for (const double y : AxisTicks(region.top(), region.bottom(), yWanted)) {
        const double py = view.toPixels.map(QPointF(0.0, y)).y();
        painter.drawLine(QPointF(area.left() - kTickLength, py), QPointF(area.left(), py));
        const QString text = QString::fromStdString(LabelText(y));
        const double w = metrics.horizontalAdvance(text);
        painter.drawText(QPointF(area.left() - kTickLength - 3.0 - w,
                                 py + (metrics.ascent() - metrics.descent()) / 2.0),
                         text);
    }

    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    const QFontMetricsF boldMetrics(bold);
    painter.drawText(
        QPointF(area.left() + area.width() / 2.0 - boldMetrics.horizontalAdvance("X") / 2.0,
                bottom + kTickLength + metrics.height() + boldMetrics.ascent() + 2.0),
        "X");
    painter.drawText(QPointF(6.0, area.top() + area.height() / 2.0 + boldMetrics.ascent() / 2.0),
                     "Y");
}

// A diamond outline, so the end of the path stays visible when it lies beneath.
void PaintOptimum(QPainter& painter, QPointF c, double r) {
    painter.setPen(QPen(kOptimum, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(QPolygonF{QPointF(c.x(), c.y() - r), QPointF(c.x() + r, c.y()),
                                  QPointF(c.x(), c.y() + r), QPointF(c.x() - r, c.y())});
}

// One legend entry drawn at x, its symbol first; returns where the next one begins.
double LegendEntry(QPainter& painter, double x, double midY, const QString& text,
                   const std::function<void(QPointF)>& symbol) {
    symbol(QPointF(x + kSwatch / 2.0, midY));
    const QFontMetricsF metrics(painter.font());
    painter.setPen(kLabelText);
    painter.drawText(
        QPointF(x + kSwatch + 4.0, midY + (metrics.ascent() - metrics.descent()) / 2.0), text);
    return x + kSwatch + 4.0 + metrics.horizontalAdvance(text) + kLegendGap;
}

double LegendWidth(QPainter& painter, const QStringList& texts) {
    const QFontMetricsF metrics(painter.font());
    double width = 0.0;
    for (const QString& text : texts) {
        width += kSwatch + 4.0 + metrics.horizontalAdvance(text) + kLegendGap;
    }
    return width - kLegendGap;
}

// The legend at the right end of the room above the plot area; returns its left edge.
double PaintLegend(QPainter& painter, const PlotView& view, LegendParts parts) {
    const QRectF area = view.area;
    const double midY = area.top() / 2.0;
    QStringList texts{"Pocetna tacka", "Zadnja tacka", "Iteracije"};
    if (parts.feasible) {
        texts << "Dopustiva oblast";
    }
    if (parts.boundary) {
        texts << "Granica ogranicenja";
    }
    if (parts.optimum) {
        texts << "Tacan optimum";
    }
    const double left = area.left() + area.width() - LegendWidth(painter, texts);
    double x = LegendEntry(painter, left, midY, "Pocetna tacka", [&](QPointF c) {
        painter.setPen(QPen(kBackground, 1.0));
        painter.setBrush(kStart);
        painter.drawEllipse(c, kMarkerRadius - 1.0, kMarkerRadius - 1.0);
    });
    x = LegendEntry(painter, x, midY, "Zadnja tacka", [&](QPointF c) {
        painter.setPen(QPen(kBackground, 1.0));
        painter.setBrush(kEnd);
        const double r = kMarkerRadius - 1.0;
        painter.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
    });
    x = LegendEntry(painter, x, midY, "Iteracije", [&](QPointF c) {
        painter.setPen(QPen(kPath, kPathWidth));
        painter.drawLine(QPointF(c.x() - kSwatch / 2.0, c.y()),
                         QPointF(c.x() + kSwatch / 2.0, c.y()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(kPath);
        painter.drawEllipse(c, kPointRadius, kPointRadius);
    });
    if (parts.feasible) {
        x = LegendEntry(painter, x, midY, "Dopustiva oblast", [&](QPointF c) {
            painter.setPen(QPen(kFrame, 0.5));
            painter.setBrush(kFeasible);
            painter.drawRect(
                QRectF(c.x() - kSwatch / 2.0, c.y() - kSwatch / 2.0, kSwatch, kSwatch));
        });
    }
    if (parts.boundary) {
        x = LegendEntry(painter, x, midY, "Granica ogranicenja", [&](QPointF c) {
            painter.setPen(QPen(kBoundary, kBoundaryWidth));
            painter.drawLine(QPointF(c.x() - kSwatch / 2.0, c.y()),
                             QPointF(c.x() + kSwatch / 2.0, c.y()));
        });
    }
    if (parts.optimum) {
        LegendEntry(painter, x, midY, "Tacan optimum",
                    [&](QPointF c) { PaintOptimum(painter, c, kMarkerRadius - 1.0); });
    }
    return left;
}

QColor ContourColour(std::size_t index, std::size_t count) {
    const double t = count > 1 ? static_cast<double>(index) / static_cast<double>(count - 1) : 0.0;
    auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return {mix(kLowContour.red(), kHighContour.red()),
            mix(kLowContour.green(), kHighContour.green()),
            mix(kLowContour.blue(), kHighContour.blue())};
}

void PaintFeasible(QPainter& painter, const PlotView& view, const PlotScene& scene) {
    if (scene.feasible.empty()) {
        return;
    }
    // One path, so the shared edges of neighbouring cells leave no seams.
    QPainterPath region;
    region.setFillRule(Qt::WindingFill);
    for (const QPolygonF& polygon : scene.feasible) {
        region.addPolygon(view.toPixels.map(polygon));
        region.closeSubpath();
    }
    painter.fillPath(region, kFeasible);
}

// A label centred on a line, on a light box that interrupts the line beneath it.
void PaintLabel(QPainter& painter, const QString& text, QPointF centre, double width, double height,
                const QColor& colour) {
    const QRectF box = LabelBox(centre, width, height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 215));
    painter.drawRoundedRect(box, 3.0, 3.0);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
}

struct LineSet {
    const std::vector<QPolygonF>* lines;
    QPen pen;
    QString label;
};

// Every line in pixels.
std::vector<QPolygonF> Mapped(const QTransform& toPixels, const std::vector<QPolygonF>& lines) {
    std::vector<QPolygonF> out;
    out.reserve(lines.size());
    for (const QPolygonF& line : lines)
        out.push_back(toPixels.map(line));
    return out;
}

void PaintLineSets(QPainter& painter, const PlotView& view, const std::vector<LineSet>& sets,
                   const QPolygonF& pixelPath) {
    for (const LineSet& set : sets) {
        painter.setPen(set.pen);
        painter.setBrush(Qt::NoBrush);
        for (const QPolygonF& line : *set.lines) {
            painter.drawPolyline(view.toPixels.map(line));
        }
    }
    // Boundaries come after the contours in 'sets' but get their labels placed first.
    QFont small = painter.font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    painter.setFont(small);
    const QFontMetricsF metrics(small);
    std::vector<QRectF> taken;
    for (auto it = sets.rbegin(); it != sets.rend(); ++it) {
        const double width = metrics.horizontalAdvance(it->label) + 2.0 * kLabelPadding;
        const double height = metrics.height() + 1.0;
        const auto place = PlaceLabel(Mapped(view.toPixels, *it->lines), width, height, view.area,
                                      taken, pixelPath);
        if (place) {
            taken.push_back(LabelBox(*place, width, height));
            PaintLabel(painter, it->label, *place, width, height, it->pen.color().darker(130));
        }
    }
}

void PaintPath(QPainter& painter, const QPolygonF& points) {
    if (points.empty()) {
        return;
    }
    painter.setPen(QPen(kPath, kPathWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(points);

    painter.setPen(Qt::NoPen);
    painter.setBrush(kPath);
    for (qsizetype k = 1; k + 1 < points.size(); ++k) {
        painter.drawEllipse(points[k], kPointRadius, kPointRadius);
    }

    painter.setPen(QPen(kBackground, 1.0));
    painter.setBrush(kStart);
    painter.drawEllipse(points.front(), kMarkerRadius, kMarkerRadius);
    painter.setBrush(kEnd);
    const QPointF end = points.back();
    painter.drawRect(QRectF(end.x() - kMarkerRadius, end.y() - kMarkerRadius, 2 * kMarkerRadius,
                            2 * kMarkerRadius));
}

void PaintSelection(QPainter& painter, const PlotView& view, const QPolygonF& path, int selected) {
    if (selected < 0 || selected >= path.size()) {
        return;
    }
    const QPointF point = view.toPixels.map(path[selected]);
    if (selected + 1 < path.size()) {
        painter.setPen(QPen(kSelected, kSelectedWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(point, view.toPixels.map(path[selected + 1]));
    }
    painter.setPen(QPen(kSelected, 2.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(point, kMarkerRadius + 3.0, kMarkerRadius + 3.0);
}

} // namespace

// The frame of the plot area, its ticks with their labels, the axis names X and Y, and
// above the area the legend on the right and the title on the left, shortened with
// "..." where it would run into the legend.
void PaintFrame(QPainter& painter, const PlotView& view, const QString& title, LegendParts legend) {
    painter.save();
    const QRectF area = view.area;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kFrame, 1.0));
    painter.drawRect(area);
    painter.save();
    PaintTicks(painter, view);
    painter.restore();

    const double legendLeft = PaintLegend(painter, view, legend);
    const QFontMetricsF metrics(painter.font());
    const QString shown = metrics.elidedText(title, Qt::ElideRight,
                                             std::max(0.0, legendLeft - kLegendGap - area.left()));
    painter.setPen(kLabelText);
    painter.drawText(
        QPointF(area.left(), area.top() / 2.0 + (metrics.ascent() - metrics.descent()) / 2.0),
        shown);
    painter.restore();
}

void PaintPlot(QPainter& painter, int width, int height, const PlotView& view,
               const PlotScene& scene, const QPolygonF& path, const QString& title, int selected,
               const std::optional<QPointF>& optimum) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(QRectF(0, 0, width, height), kBackground);

    painter.save();
    painter.setClipRect(view.area);
    PaintFeasible(painter, view, scene);

    std::vector<LineSet> sets;
    for (std::size_t k = 0; k < scene.contours.size(); ++k) {
        const ContourLevel& level = scene.contours[k];
        sets.push_back({&level.lines, QPen(ContourColour(k, scene.contours.size()), kContourWidth),
                        QString::fromStdString(LabelText(level.value))});
    }
    for (const ConstraintBoundary& boundary : scene.boundaries) {
        sets.push_back({&boundary.lines, QPen(kBoundary, kBoundaryWidth),
                        QString("g%1").arg(boundary.number)});
    }
    const QPolygonF pixelPath = PixelPath(path, view.toPixels, kPathResolution);
    PaintLineSets(painter, view, sets, pixelPath);
    PaintPath(painter, pixelPath);
    PaintSelection(painter, view, path, selected);
    if (optimum) {
        PaintOptimum(painter, view.toPixels.map(*optimum), kMarkerRadius + 3.0);
    }
    painter.restore();

    bool boundaryShown = false;
    for (const ConstraintBoundary& boundary : scene.boundaries) {
        boundaryShown = boundaryShown || !boundary.lines.empty();
    }
    PaintFrame(painter, view, title, {!scene.feasible.empty(), boundaryShown, optimum.has_value()});
    painter.restore();
}

} // namespace gradijent
