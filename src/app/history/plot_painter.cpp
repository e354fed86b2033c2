/*
 * Paints the whole plot in layers: background, feasible region, contours and boundaries, their
 * labels, the path, and finally the frame. PaintPlot collects the contours and boundaries as
 * LineSets, so PaintLineSets can draw and label both alike. The path is thinned to pixels before
 * that, because the labels must avoid it although it is painted after them. The layers up to the
 * path are clipped to the plot area; the frame is painted without the clip, since its ticks and
 * texts lie outside.
 */
#include "app/history/plot_painter.hpp"

#include "app/history/label_placement.hpp"
#include "app/history/label_text.hpp"
#include "app/history/pixel_path.hpp"
#include "app/history/plot_frame.hpp"
#include "app/history/plot_style.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace gradijent {

namespace {

using namespace plot_style;

constexpr double kLabelPadding = 3.0;
// Closer path points than this draw as one.
constexpr double kPathResolution = 1.5;

QPolygonF ToQt(const Polyline& pixels) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(pixels.size()));
    for (const PlotPoint& p : pixels) {
        polygon << QPointF(p.x, p.y);
    }
    return polygon;
}

// Takes points of the region and maps them, unlike ToQt above, which expects pixels.
QPolygonF Mapped(const PlotMapping& mapping, const Polyline& line) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(line.size()));
    for (const PlotPoint& p : line) {
        polygon << QPointF(mapping.PixelX(p.x), mapping.PixelY(p.y));
    }
    return polygon;
}

std::vector<Polyline> MappedLines(const PlotMapping& mapping, const std::vector<Polyline>& lines) {
    std::vector<Polyline> out;
    out.reserve(lines.size());
    for (const Polyline& line : lines) {
        Polyline& mapped = out.emplace_back();
        mapped.reserve(line.size());
        for (const PlotPoint& p : line) {
            mapped.push_back(mapping.ToPixels(p));
        }
    }
    return out;
}

// Blends each channel from the low to the high colour by the contour's place in the list, not by
// its value. With five contours the third has t = 0.5, so a channel going from 0 to 200 gets 100.
// A single contour takes the low colour, which also avoids dividing by zero.
QColor ContourColour(std::size_t index, std::size_t count) {
    const double t = count > 1 ? static_cast<double>(index) / static_cast<double>(count - 1) : 0.0;
    auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return {mix(kLowContour.red(), kHighContour.red()),
            mix(kLowContour.green(), kHighContour.green()),
            mix(kLowContour.blue(), kHighContour.blue())};
}

void PaintFeasible(QPainter& painter, const PlotMapping& mapping, const PlotScene& scene) {
    if (scene.feasible.empty()) {
        return;
    }
    // One path, so the shared edges of neighbouring cells leave no seams.
    QPainterPath region;
    // The polygons all turn the same way, so with winding fill a spot covered twice stays filled;
    // the default odd-even rule would leave a hole there.
    region.setFillRule(Qt::WindingFill);
    for (const Polyline& polygon : scene.feasible) {
        region.addPolygon(Mapped(mapping, polygon));
        region.closeSubpath();
    }
    painter.fillPath(region, kFeasible);
}

// A label centred on a line, on a light box that interrupts the line beneath it.
void PaintLabel(QPainter& painter, const QString& text, PlotPoint centre, double width,
                double height, const QColor& colour) {
    const PixelRect box = LabelBox(centre, width, height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 215));
    painter.drawRoundedRect(QRectF(box.left, box.top, box.width, box.height), 3.0, 3.0);
    painter.setPen(colour);
    painter.drawText(QRectF(box.left, box.top, box.width, box.height), Qt::AlignCenter, text);
}

// One group of lines with a common pen and label. It only points to the lines, so the scene must
// outlive it.
struct LineSet {
    const std::vector<Polyline>* lines;
    QPen pen;
    QString label;
};

void PaintLineSets(QPainter& painter, const PlotMapping& mapping, const std::vector<LineSet>& sets,
                   const Polyline& pixelPath) {
    // The lines of every set are drawn before the first label, so no later line runs across a
    // label's box.
    for (const LineSet& set : sets) {
        painter.setPen(set.pen);
        painter.setBrush(Qt::NoBrush);
        for (const Polyline& line : *set.lines) {
            painter.drawPolyline(Mapped(mapping, line));
        }
    }
    // Boundaries come after the contours in 'sets' but get their labels placed first.
    QFont small = painter.font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    painter.setFont(small);
    const QFontMetricsF metrics(small);
    // Boxes of the labels placed so far. Each new one is added, which makes the order of the loop
    // the order of priority.
    std::vector<PixelRect> taken;
    for (auto it = sets.rbegin(); it != sets.rend(); ++it) {
        const double width = metrics.horizontalAdvance(it->label) + 2.0 * kLabelPadding;
        const double height = metrics.height() + 1.0;
        const auto place = PlaceLabel(MappedLines(mapping, *it->lines), width, height,
                                      mapping.Area(), taken, pixelPath);
        // Without a free place the set stays unlabelled; its lines are already drawn.
        if (place) {
            taken.push_back(LabelBox(*place, width, height));
            // The darker shade of the line's colour keeps the text readable on the light box and
            // still shows which line it belongs to.
            PaintLabel(painter, it->label, *place, width, height, it->pen.color().darker(130));
        }
    }
}

void PaintPath(QPainter& painter, const Polyline& pixelPath) {
    if (pixelPath.empty()) {
        return;
    }
    const QPolygonF points = ToQt(pixelPath);
    painter.setPen(QPen(kPath, kPathWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(points);

    painter.setPen(Qt::NoPen);
    painter.setBrush(kPath);
    // The first and last points are left out, since they get markers of their own below. For one
    // or two points the loop does nothing.
    for (qsizetype k = 1; k + 1 < points.size(); ++k) {
        painter.drawEllipse(points[k], kPointRadius, kPointRadius);
    }

    painter.setPen(QPen(kBackground, 1.0));
    painter.setBrush(kStart);
    painter.drawEllipse(points.front(), kMarkerRadius, kMarkerRadius);
    painter.setBrush(kEnd);
    // The end is drawn after the start, so where both fall on the same spot, as with a path of one
    // point, the end marker lies on top.
    const QPointF end = points.back();
    painter.drawRect(QRectF(end.x() - kMarkerRadius, end.y() - kMarkerRadius, 2 * kMarkerRadius,
                            2 * kMarkerRadius));
}

} // namespace

void PaintPlot(QPainter& painter, int width, int height, const PlotMapping& mapping,
               const PlotScene& scene, const std::vector<PlotPoint>& path, const QString& title) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(QRectF(0, 0, width, height), kBackground);

    const PixelRect area = mapping.Area();
    painter.save();
    // Lines and markers can reach beyond the plot area and would otherwise run into the tick
    // labels and the legend.
    painter.setClipRect(QRectF(area.left, area.top, area.width, area.height));
    PaintFeasible(painter, mapping, scene);

    std::vector<LineSet> sets;
    for (std::size_t k = 0; k < scene.contours.size(); ++k) {
        const ContourLevel& level = scene.contours[k];
        // The set points into scene.contours, which is not changed while sets is in use. Contours
        // go in first, so the boundaries are drawn over them.
        sets.push_back({&level.lines, QPen(ContourColour(k, scene.contours.size()), kContourWidth),
                        QString::fromStdString(LabelText(level.value))});
    }
    for (const ConstraintBoundary& boundary : scene.boundaries) {
        sets.push_back({&boundary.lines, QPen(kBoundary, kBoundaryWidth),
                        QString("g%1").arg(boundary.number)});
    }
    const Polyline pixelPath = PixelPath(path, mapping, kPathResolution);
    PaintLineSets(painter, mapping, sets, pixelPath);
    PaintPath(painter, pixelPath);
    // Ends the clip and also drops the smaller font that PaintLineSets left in the painter, so the
    // frame gets the caller's font.
    painter.restore();

    bool boundaryShown = false;
    for (const ConstraintBoundary& boundary : scene.boundaries) {
        // The scene can list a boundary that has no lines in this region; the legend names
        // boundaries only if at least one line is there to see.
        boundaryShown = boundaryShown || !boundary.lines.empty();
    }
    PaintFrame(painter, mapping, title, {!scene.feasible.empty(), boundaryShown});
    painter.restore();
}

} // namespace gradijent
