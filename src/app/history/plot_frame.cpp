/*
 * Draws what surrounds the plot: the frame, ticks, axis names, legend and title. PaintFrame calls
 * PaintTicks first, then PaintLegend, whose left edge limits the room for the title. The legend is
 * measured as a whole by LegendWidth and then drawn from left to right by LegendEntry, each call
 * returning the x of the next entry. The painter's font sets all text sizes, and its state is
 * restored at the end.
 */
#include "app/history/plot_frame.hpp"

#include "app/history/axis_ticks.hpp"
#include "app/history/label_text.hpp"
#include "app/history/plot_style.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace gradijent {

namespace {

using namespace plot_style;

constexpr double kTickLength = 5.0;
constexpr double kPixelsPerXTick = 90.0;
constexpr double kPixelsPerYTick = 60.0;
constexpr double kLegendGap = 14.0;
constexpr double kSwatch = 12.0;

QRectF ToQt(const PixelRect& r) {
    return {r.left, r.top, r.width, r.height};
}

void PaintTicks(QPainter& painter, const PlotMapping& mapping) {
    const PixelRect area = mapping.Area();
    const PlotRegion& region = mapping.Region();
    const QFontMetricsF metrics(painter.font());
    const double bottom = area.top + area.height;
    painter.setPen(QPen(kFrame, 1.0));

    // The wanted number of ticks grows with the area: 804 pixels give 804 / 90, cut to 8. Even a
    // very small area asks for two.
    const int xWanted = std::max(2, static_cast<int>(area.width / kPixelsPerXTick));
    for (const double x : AxisTicks(region.xMin, region.xMax, xWanted)) {
        const double px = mapping.PixelX(x);
        painter.drawLine(QPointF(px, bottom), QPointF(px, bottom + kTickLength));
        const QString text = QString::fromStdString(LabelText(x));
        const double w = metrics.horizontalAdvance(text);
        // drawText takes the left end of the baseline, so half the text width centres the label
        // under its tick, and the ascent moves it down until its top clears the tick.
        painter.drawText(QPointF(px - w / 2.0, bottom + kTickLength + metrics.ascent() + 1.0),
                         text);
    }
    const int yWanted = std::max(2, static_cast<int>(area.height / kPixelsPerYTick));
    for (const double y : AxisTicks(region.yMin, region.yMax, yWanted)) {
        const double py = mapping.PixelY(y);
        painter.drawLine(QPointF(area.left - kTickLength, py), QPointF(area.left, py));
        const QString text = QString::fromStdString(LabelText(y));
        const double w = metrics.horizontalAdvance(text);
        // Right-aligned against the ticks with a gap of 3 pixels. Half of ascent minus descent
        // puts the middle of the text, not its baseline, at the height of the tick.
        painter.drawText(QPointF(area.left - kTickLength - 3.0 - w,
                                 py + (metrics.ascent() - metrics.descent()) / 2.0),
                         text);
    }

    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    const QFontMetricsF boldMetrics(bold);
    // The name goes one line below the tick labels: metrics still measures the plain font those
    // labels use, and boldMetrics the name itself.
    painter.drawText(
        QPointF(area.left + area.width / 2.0 - boldMetrics.horizontalAdvance("X") / 2.0,
                bottom + kTickLength + metrics.height() + boldMetrics.ascent() + 2.0),
        "X");
    painter.drawText(QPointF(6.0, area.top + area.height / 2.0 + boldMetrics.ascent() / 2.0), "Y");
}

// One legend entry drawn at x, its symbol first; returns where the next one begins.
double LegendEntry(QPainter& painter, double x, double midY, const QString& text,
                   const std::function<void(QPointF)>& symbol) {
    // The symbol sets a pen and brush of its own, so the text pen has to be set after it.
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
        // The same advance as in LegendEntry, and the two must change together. Three texts of 60
        // pixels take 3 * (12 + 4 + 60 + 14) = 270, less the gap after the last one, 256.
        width += kSwatch + 4.0 + metrics.horizontalAdvance(text) + kLegendGap;
    }
    return width - kLegendGap;
}

// The legend at the right end of the room above the plot area; returns its left edge.
double PaintLegend(QPainter& painter, const PlotMapping& mapping, LegendParts parts) {
    const PixelRect area = mapping.Area();
    const double midY = area.top / 2.0;
    // These texts are only measured. They must match the entries drawn below, in wording and in
    // the conditions for the optional ones, or the legend no longer ends at the right edge of the
    // area.
    QStringList texts{"Pocetna tacka", "Zadnja tacka", "Iteracije"};
    if (parts.feasible) {
        texts << "Dopustiva oblast";
    }
    if (parts.boundary) {
        texts << "Granica ogranicenja";
    }
    const double left = area.left + area.width - LegendWidth(painter, texts);
    // The symbols repeat the colours and shapes that PaintPath uses for the start, the end and the
    // points between, with the two end markers one pixel smaller in radius.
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
        // The last possible entry, so the returned position is not needed.
        LegendEntry(painter, x, midY, "Granica ogranicenja", [&](QPointF c) {
            painter.setPen(QPen(kBoundary, kBoundaryWidth));
            painter.drawLine(QPointF(c.x() - kSwatch / 2.0, c.y()),
                             QPointF(c.x() + kSwatch / 2.0, c.y()));
        });
    }
    return left;
}

} // namespace

void PaintFrame(QPainter& painter, const PlotMapping& mapping, const QString& title,
                LegendParts legend) {
    painter.save();
    const PixelRect area = mapping.Area();
    // The frame is drawn over the finished plot, and a brush left in the painter would fill the
    // area and cover it.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kFrame, 1.0));
    painter.drawRect(ToQt(area));
    // PaintTicks leaves a bold font behind; without this inner save and restore the legend and the
    // title would be measured and drawn in bold.
    painter.save();
    PaintTicks(painter, mapping);
    painter.restore();

    const double legendLeft = PaintLegend(painter, mapping, legend);
    const QFontMetricsF metrics(painter.font());
    // The room for the title ends one legend gap before the legend. In a narrow window the legend
    // can start left of the area, and the maximum keeps the width from going negative.
    const QString shown = metrics.elidedText(title, Qt::ElideRight,
                                             std::max(0.0, legendLeft - kLegendGap - area.left));
    painter.setPen(kLabelText);
    painter.drawText(
        QPointF(area.left, area.top / 2.0 + (metrics.ascent() - metrics.descent()) / 2.0), shown);
    painter.restore();
}

} // namespace gradijent
