/*
 * Paints the whole plot from plane coordinates, which view.toPixels turns into pixels. PaintPlot
 * fills the background, then draws inside a clip to the plot area, from the bottom up: feasible
 * region, lines with their labels, method points, path, selection and optimum. With the clip
 * lifted, PaintFrame adds the frame, ticks, title and legend. LegendItems and LayOutHeader serve
 * both PaintFrame and HeaderHeight, so the height reported and the header painted agree as long as
 * both get the same font, width, title and legend parts.
 */
#include "plot/plot_painter.hpp"

#include "geometry/labels.hpp"
#include "geometry/nice_numbers.hpp"
#include "plot/plot_style.hpp"
#include "plot/qt_geometry.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>

namespace gradijent {

namespace {

using namespace plot_style;
using geometry::AxisTicks;
using geometry::kOneLineHeader;
using geometry::LabelText;

// Added on both the left and the right of a label's text.
constexpr double kLabelPadding = 3.0;
// Closer path points than this draw as one.
constexpr double kPathResolution = 1.5;

constexpr double kTickLength = 5.0;
constexpr double kPixelsPerXTick = 90.0;
constexpr double kPixelsPerYTick = 60.0;
constexpr double kLegendGap = 14.0;
constexpr double kSwatch = 12.0;

// Leaves the painter with a bold font and the frame's pen, so the caller has to save and restore
// around it.
void PaintTicks(QPainter& painter, const geometry::PlotView& view) {
    const QRectF area = ToQt(view.area);
    const geometry::Rect& region = view.region;
    const QFontMetricsF metrics(painter.font());
    const double bottom = area.bottom();
    painter.setPen(QPen(kFrame, 1.0));

    // One tick is asked for per 90 pixels, so an area 450 wide asks for 5; a narrow one still asks
    // for 2.
    const int xWanted = std::max(2, static_cast<int>(area.width() / kPixelsPerXTick));
    for (const double x : AxisTicks(region.left, region.Right(), xWanted)) {
        // Only the mapped x is used, so the 0.0 has no effect while the transform keeps the axes
        // apart.
        const double px = view.toPixels.Map({x, 0.0}).x;
        painter.drawLine(QPointF(px, bottom), QPointF(px, bottom + kTickLength));
        const QString text = QString::fromStdString(LabelText(x));
        const double w = metrics.horizontalAdvance(text);
        // drawText takes the baseline, not the top of the text, hence the ascent added below the
        // tick.
        painter.drawText(QPointF(px - w / 2.0, bottom + kTickLength + metrics.ascent() + 1.0),
                         text);
    }
    const int yWanted = std::max(2, static_cast<int>(area.height() / kPixelsPerYTick));
    for (const double y : AxisTicks(region.top, region.Bottom(), yWanted)) {
        const double py = view.toPixels.Map({0.0, y}).y;
        painter.drawLine(QPointF(area.left() - kTickLength, py), QPointF(area.left(), py));
        const QString text = QString::fromStdString(LabelText(y));
        const double w = metrics.horizontalAdvance(text);
        // Right-aligned against the tick and centred on it: with an ascent of 12 and a descent of
        // 4 the baseline goes 4 below py, and the text spans 8 above to 8 below. The title and the
        // legend centre their text by the same formula.
        painter.drawText(QPointF(area.left() - kTickLength - 3.0 - w,
                                 py + (metrics.ascent() - metrics.descent()) / 2.0),
                         text);
    }

    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    const QFontMetricsF boldMetrics(bold);
    // Steps down by the height of the regular font first, to clear the row of tick labels.
    painter.drawText(QPointF(area.center().x() - boldMetrics.horizontalAdvance("X") / 2.0,
                             bottom + kTickLength + metrics.height() + boldMetrics.ascent() + 2.0),
                     "X");
    painter.drawText(QPointF(6.0, area.center().y() + boldMetrics.ascent() / 2.0), "Y");
}

// Used only by the wrapped header, at its left, right, top and bottom.
constexpr double kHeaderMargin = 6.0;
constexpr double kHeaderLineGap = 4.0;

// A diamond outline, so the end of the path stays visible when it lies beneath.
void PaintOptimum(QPainter& painter, QPointF c, double r) {
    // The miter join keeps the diamond's corners pointed.
    painter.setPen(QPen(kOptimum, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(QPolygonF{QPointF(c.x(), c.y() - r), QPointF(c.x() + r, c.y()),
                                  QPointF(c.x(), c.y() + r), QPointF(c.x() - r, c.y())});
}

// The start's disc and the end's square, edged in the background colour so that they
// stand out on the path; the legend draws them a little smaller.
void PaintStart(QPainter& painter, QPointF c, double r) {
    painter.setPen(QPen(kBackground, 1.0));
    painter.setBrush(kStart);
    painter.drawEllipse(c, r, r);
}

void PaintEnd(QPainter& painter, QPointF c, double r) {
    painter.setPen(QPen(kBackground, 1.0));
    painter.setBrush(kEnd);
    painter.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
}

// A faint ring: where the method is, beside the student's own point.
void PaintMethodPoint(QPainter& painter, QPointF c, double r) {
    painter.setPen(QPen(kMethodPoint, 2.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(c, r, r);
}

// One legend entry: its text and its symbol, drawn about the middle of its swatch.
struct LegendItem {
    QString text;
    // Each symbol sets the pen and brush it needs, since nothing resets them between entries.
    std::function<void(QPainter&, QPointF)> symbol;
};

// The legend's entries in their order, so that laying it out and painting it agree.
std::vector<LegendItem> LegendItems(LegendParts parts) {
    // The first three entries are present whatever the parts say, so the legend is not empty; the
    // others are appended in a fixed order.
    std::vector<LegendItem> items{
        {"Pocetna tacka",
         [](QPainter& painter, QPointF c) { PaintStart(painter, c, kMarkerRadius - 1.0); }},
        {"Zadnja tacka",
         [](QPainter& painter, QPointF c) { PaintEnd(painter, c, kMarkerRadius - 1.0); }},
        {"Iteracije",
         [](QPainter& painter, QPointF c) {
             painter.setPen(QPen(kPath, kPathWidth));
             painter.drawLine(QPointF(c.x() - kSwatch / 2.0, c.y()),
                              QPointF(c.x() + kSwatch / 2.0, c.y()));
             painter.setPen(Qt::NoPen);
             painter.setBrush(kPath);
             painter.drawEllipse(c, kPointRadius, kPointRadius);
         }},
    };
    if (parts.feasible) {
        items.push_back({"Dopustiva oblast", [](QPainter& painter, QPointF c) {
                             painter.setPen(QPen(kFrame, 0.5));
                             painter.setBrush(kFeasible);
                             painter.drawRect(QRectF(c.x() - kSwatch / 2.0, c.y() - kSwatch / 2.0,
                                                     kSwatch, kSwatch));
                         }});
    }
    if (parts.boundary) {
        items.push_back({"Granica ogranicenja", [](QPainter& painter, QPointF c) {
                             painter.setPen(QPen(kBoundary, kBoundaryWidth));
                             painter.drawLine(QPointF(c.x() - kSwatch / 2.0, c.y()),
                                              QPointF(c.x() + kSwatch / 2.0, c.y()));
                         }});
    }
    if (parts.optimum) {
        items.push_back({"Tacan optimum", [](QPainter& painter, QPointF c) {
                             PaintOptimum(painter, c, kMarkerRadius - 1.0);
                         }});
    }
    if (parts.methodPoints) {
        items.push_back({"Tacka postupka", [](QPainter& painter, QPointF c) {
                             PaintMethodPoint(painter, c, kMarkerRadius - 1.0);
                         }});
    }
    return items;
}

// The 4.0 between swatch and text is repeated in PaintLegend, and the two must change together. A
// text 60 pixels wide makes an entry of 76.
double EntryWidth(const QFontMetricsF& metrics, const QString& text) {
    return kSwatch + 4.0 + metrics.horizontalAdvance(text);
}

// Where the title and each legend entry go above the plot area: points at the left
// end of each, on the middle of its line.
struct HeaderLayout {
    QPointF title;
    // The room the title may take, not the width of its text; PaintFrame shortens the title to it.
    double titleWidth = 0.0;
    std::vector<QPointF> entries;
    // The one-line layout keeps this default; only the wrapped one replaces it.
    double height = kOneLineHeader;
};

// Tries the title and the legend on one line over the plot area, and wraps them when they do not
// fit. Title and entries are measured with the metrics given, so these must belong to the font
// that paints them.
HeaderLayout LayOutHeader(const QFontMetricsF& metrics, int widgetWidth, const QString& title,
                          const std::vector<LegendItem>& legend) {
    // Only the horizontal extent of this area is used, so the height of 0 does not matter.
    const QRectF area = ToQt(geometry::PlotAreaOf(widgetWidth, 0));
    // Starts one gap below zero because each entry adds a gap and n entries have only n - 1
    // between them: widths 76 and 96 give -14 + 90 + 110 = 186, which is 76 + 14 + 96.
    double legendWidth = -kLegendGap;
    for (const LegendItem& item : legend) {
        legendWidth += EntryWidth(metrics, item.text) + kLegendGap;
    }
    HeaderLayout layout;
    if (metrics.horizontalAdvance(title) + kLegendGap + legendWidth <= area.width()) {
        // Title on the left and legend on the right of one line over the plot area.
        const double midY = kOneLineHeader / 2.0;
        layout.title = {area.left(), midY};
        // The test above makes this at least the full width of the title, so it is not shortened
        // here.
        layout.titleWidth = area.width() - legendWidth - kLegendGap;
        // The legend is set against the right edge of the plot area.
        double x = area.right() - legendWidth;
        for (const LegendItem& item : legend) {
            layout.entries.emplace_back(x, midY);
            x += EntryWidth(metrics, item.text) + kLegendGap;
        }
        return layout;
    }
    // A narrow plot: the title on a line of its own, the legend wrapped below it, both
    // across the whole width.
    const double left = kHeaderMargin;
    const double right = widgetWidth - kHeaderMargin;
    const double lineHeight = metrics.height() + kHeaderLineGap;
    double midY = kHeaderMargin + lineHeight / 2.0;
    layout.title = {left, midY};
    layout.titleWidth = right - left;
    midY += lineHeight;
    double x = left;
    for (const LegendItem& item : legend) {
        const double width = EntryWidth(metrics, item.text);
        // An entry at the start of a line stays there even if it is too wide; moving it down would
        // only leave an empty line.
        if (x > left && x + width > right) {
            x = left;
            midY += lineHeight;
        }
        layout.entries.emplace_back(x, midY);
        x += width + kLegendGap;
    }
    layout.height = midY + lineHeight / 2.0 + kHeaderMargin;
    return layout;
}

// Each legend entry with its left end and middle where the layout put it, its symbol first.
void PaintLegend(QPainter& painter, const HeaderLayout& layout,
                 const std::vector<LegendItem>& legend) {
    const QFontMetricsF metrics(painter.font());
    for (std::size_t k = 0; k < legend.size(); ++k) {
        // Entries are matched by index, so the layout must have been made from this same legend.
        const QPointF at = layout.entries[k];
        legend[k].symbol(painter, QPointF(at.x() + kSwatch / 2.0, at.y()));
        // The symbol has just left its own pen behind, possibly none at all, which would hide the
        // text.
        painter.setPen(kLabelText);
        painter.drawText(
            QPointF(at.x() + kSwatch + 4.0, at.y() + (metrics.ascent() - metrics.descent()) / 2.0),
            legend[k].text);
    }
}

// Blends evenly from the low colour to the high one by position in the list, not by the level's
// value: the third of five contours gets t = 0.5. A single contour takes the low colour, which
// also avoids dividing by zero.
QColor ContourColour(std::size_t index, std::size_t count) {
    const double t = count > 1 ? static_cast<double>(index) / static_cast<double>(count - 1) : 0.0;
    auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return {mix(kLowContour.red(), kHighContour.red()),
            mix(kLowContour.green(), kHighContour.green()),
            mix(kLowContour.blue(), kHighContour.blue())};
}

void PaintFeasible(QPainter& painter, const geometry::PlotView& view,
                   const geometry::PlotScene& scene) {
    if (scene.feasible.empty()) {
        return;
    }
    // One path, so the shared edges of neighbouring cells leave no seams.
    QPainterPath region;
    // Under the default odd-even rule, a spot covered by two polygons would count as outside and
    // stay unpainted.
    region.setFillRule(Qt::WindingFill);
    for (const geometry::Polygon& polygon : scene.feasible) {
        region.addPolygon(ToQt(view.toPixels.Map(polygon)));
        region.closeSubpath();
    }
    painter.fillPath(region, kFeasible);
}

// A label centred on a line, on a light box that interrupts the line beneath it.
void PaintLabel(QPainter& painter, const QString& text, QPointF centre, double width, double height,
                const QColor& colour) {
    // Width and height must be those the place was searched with, padding included, or the box
    // could cover what the search had avoided.
    const QRectF box = ToQt(geometry::LabelBox(ToPlain(centre), width, height));
    painter.setPen(Qt::NoPen);
    // An alpha of 215 out of 255 lets about a sixth of what lies beneath show through.
    painter.setBrush(QColor(255, 255, 255, 215));
    painter.drawRoundedRect(box, 3.0, 3.0);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
}

// Lines of one kind in pixels, mapped once for both their drawing and their label's place.
struct LineSet {
    std::vector<QPolygonF> pixelLines;
    // Its colour, darkened, also colours the label.
    QPen pen;
    QString label;
};

// Every line in pixels.
std::vector<QPolygonF> Mapped(const geometry::Transform& toPixels,
                              const std::vector<geometry::Polyline>& lines) {
    std::vector<QPolygonF> out;
    out.reserve(lines.size());
    for (const geometry::Polyline& line : lines)
        out.push_back(ToQt(toPixels.Map(line)));
    return out;
}

// Works in two passes, all lines first and then the labels, so that no line of a later set is
// drawn across a label. The painter is left with the smaller font, which PaintPlot's restore
// undoes.
void PaintLineSets(QPainter& painter, const QRectF& area, const std::vector<LineSet>& sets,
                   const QPolygonF& pixelPath) {
    for (const LineSet& set : sets) {
        painter.setPen(set.pen);
        painter.setBrush(Qt::NoBrush);
        for (const QPolygonF& line : set.pixelLines) {
            painter.drawPolyline(line);
        }
    }
    // Boundaries come after the contours in 'sets' but get their labels placed first.
    QFont small = painter.font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    painter.setFont(small);
    const QFontMetricsF metrics(small);
    // Grows with each label placed, so a set handled earlier has first choice and later labels
    // keep clear of it.
    std::vector<geometry::Rect> taken;
    const geometry::Polyline obstacle = ToPlain(pixelPath);
    for (auto it = sets.rbegin(); it != sets.rend(); ++it) {
        const double width = metrics.horizontalAdvance(it->label) + 2.0 * kLabelPadding;
        const double height = metrics.height() + 1.0;
        const auto place = geometry::PlaceLabel(ToPlain(it->pixelLines), width, height,
                                                ToPlain(area), taken, obstacle);
        // A set with no free place goes without a label; its lines are already drawn.
        if (place) {
            taken.push_back(geometry::LabelBox(*place, width, height));
            PaintLabel(painter, it->label, ToQt(*place), width, height,
                       it->pen.color().darker(130));
        }
    }
}

// Takes the thinned pixel path, so its points do not correspond to indices of the full path. Line,
// dots and end markers are painted in that order, so the markers lie on top.
void PaintPath(QPainter& painter, const QPolygonF& points, std::optional<QPointF> start) {
    // front() and back() below need at least one point.
    if (points.empty()) {
        return;
    }
    painter.setPen(QPen(kPath, kPathWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(points);

    painter.setPen(Qt::NoPen);
    painter.setBrush(kPath);
    // Dots go on the inner points only: of five points, those at 1, 2 and 3. With one or two
    // points there are none.
    for (qsizetype k = 1; k + 1 < points.size(); ++k) {
        painter.drawEllipse(points[k], kPointRadius, kPointRadius);
    }

    // A start passed in moves only the disc; the line still begins at the first point.
    PaintStart(painter, start.value_or(points.front()), kMarkerRadius);
    // Painted after the start, so when both fall on one spot the square covers the disc.
    PaintEnd(painter, points.back(), kMarkerRadius);
}

// Works on the full path, because the selected index counts its points and not those of the
// thinned one.
void PaintSelection(QPainter& painter, const geometry::PlotView& view,
                    const geometry::Polyline& path, int selected) {
    if (selected < 0 || static_cast<std::size_t>(selected) >= path.size()) {
        return;
    }
    const auto at = static_cast<std::size_t>(selected);
    const QPointF point = ToQt(view.toPixels.Map(path[at]));
    // The last point has no move leaving it and gets only the ring.
    if (at + 1 < path.size()) {
        painter.setPen(QPen(kSelected, kSelectedWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(point, ToQt(view.toPixels.Map(path[at + 1])));
    }
    painter.setPen(QPen(kSelected, 2.0));
    painter.setBrush(Qt::NoBrush);
    // Three pixels wider than the start and end markers, so the ring stays visible around them.
    painter.drawEllipse(point, kMarkerRadius + 3.0, kMarkerRadius + 3.0);
}

} // namespace

// The frame of the plot area, its ticks with their labels, the axis names X and Y, and
// above the area the title and the legend as LayOutHeader places them, the title
// shortened with "..." where it would run into the legend.
void PaintFrame(QPainter& painter, int width, const geometry::PlotView& view, const QString& title,
                LegendParts legend) {
    painter.save();
    const QRectF area = ToQt(view.area);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kFrame, 1.0));
    painter.drawRect(area);
    // PaintTicks switches to bold; without this inner save the title and legend would be measured
    // and drawn in bold, and would no longer match HeaderHeight.
    painter.save();
    PaintTicks(painter, view);
    painter.restore();

    const QFontMetricsF metrics(painter.font());
    const std::vector<LegendItem> items = LegendItems(legend);
    // The layout's height is not used here: the view's area must already leave that much room
    // above it.
    const HeaderLayout layout = LayOutHeader(metrics, width, title, items);
    PaintLegend(painter, layout, items);
    // In a very narrow widget the wrapped layout's title width can fall below zero, hence the
    // lower bound.
    const QString shown =
        metrics.elidedText(title, Qt::ElideRight, std::max(0.0, layout.titleWidth));
    painter.setPen(kLabelText);
    painter.drawText(
        QPointF(layout.title.x(), layout.title.y() + (metrics.ascent() - metrics.descent()) / 2.0),
        shown);
    painter.restore();
}

// Runs the layout that PaintFrame paints, without needing a painter. The font has to be the one
// the painter will carry then.
double HeaderHeight(const QFont& font, int widgetWidth, const QString& title, LegendParts legend) {
    return LayOutHeader(QFontMetricsF(font), widgetWidth, title, LegendItems(legend)).height;
}

void PaintPlot(QPainter& painter, int width, int height, const geometry::PlotView& view,
               const geometry::PlotScene& scene, const geometry::Polyline& path,
               const QString& title, int selected, const std::optional<geometry::Point>& optimum,
               const std::optional<geometry::Point>& start,
               const geometry::Polyline& methodPoints) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(QRectF(0, 0, width, height), kBackground);

    painter.save();
    const QRectF area = ToQt(view.area);
    // Set after the background is filled, which must cover the whole widget, and before anything
    // that could run past the plot area.
    painter.setClipRect(area);
    PaintFeasible(painter, view, scene);

    std::vector<LineSet> sets;
    for (std::size_t k = 0; k < scene.contours.size(); ++k) {
        const geometry::ContourLevel& level = scene.contours[k];
        // Contours go in before boundaries, which PaintLineSets relies on: later sets are drawn on
        // top, and their labels are placed first.
        sets.push_back({Mapped(view.toPixels, level.lines),
                        QPen(ContourColour(k, scene.contours.size()), kContourWidth),
                        QString::fromStdString(LabelText(level.value))});
    }
    for (const geometry::ConstraintBoundary& boundary : scene.boundaries) {
        sets.push_back({Mapped(view.toPixels, boundary.lines), QPen(kBoundary, kBoundaryWidth),
                        QString("g%1").arg(boundary.number)});
    }
    // The same thinned path serves as the obstacle for the labels and as the line drawn, so labels
    // avoid what is really shown.
    const QPolygonF pixelPath = ToQt(geometry::PixelPath(path, view.toPixels, kPathResolution));
    PaintLineSets(painter, area, sets, pixelPath);
    // Painted before the path so that the rings lie beneath it.
    for (const geometry::Point& point : methodPoints) {
        PaintMethodPoint(painter, ToQt(view.toPixels.Map(point)), kMarkerRadius);
    }
    PaintPath(painter, pixelPath,
              start ? std::optional<QPointF>(ToQt(view.toPixels.Map(*start))) : std::nullopt);
    PaintSelection(painter, view, path, selected);
    if (optimum) {
        PaintOptimum(painter, ToQt(view.toPixels.Map(*optimum)), kMarkerRadius + 3.0);
    }
    // Lifts the clip, which would cut off ticks, title and legend, and brings back the font that
    // PaintLineSets made smaller.
    painter.restore();

    // A boundary without lines draws nothing, so it earns no legend entry by itself.
    const bool boundaryShown = std::any_of(
        scene.boundaries.begin(), scene.boundaries.end(),
        [](const geometry::ConstraintBoundary& boundary) { return !boundary.lines.empty(); });
    // The four flags are filled by position, in the order of LegendParts: feasible, boundary,
    // optimum, methodPoints.
    PaintFrame(
        painter, width, view, title,
        {!scene.feasible.empty(), boundaryShown, optimum.has_value(), !methodPoints.empty()});
    painter.restore();
}

} // namespace gradijent
