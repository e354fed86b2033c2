#include "plot/plane.hpp"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace gradijent {

namespace {

constexpr double kMarginShare = 0.1; // of the extent, on each side
constexpr double kSmallestExtent = 1.0;
// Below this share of the coordinates' size, Single coordinates barely differ.
constexpr double kSmallestRelativeExtent = 1e-3;

constexpr double kLeftRoom = 78.0;
constexpr double kRightRoom = 18.0;
constexpr double kTopRoom = kOneLineHeader;
constexpr double kBottomRoom = 44.0;
constexpr double kSmallestSide = 10.0;

struct Span {
    double low;
    double high;
};

// Centred on the span, at least 'smallest' wide, with the margin on both sides.
Span Widen(Span span, double smallest) {
    const double extent = std::max(span.high - span.low, smallest);
    const double centre = span.low / 2.0 + span.high / 2.0;
    const double half = extent / 2.0 + extent * kMarginShare;
    return {centre - half, centre + half};
}

// From the smallest and largest coordinates, which a width could not hold exactly.
QRectF PlaneRect(double xMin, double xMax, double yMin, double yMax) {
    return QRectF(QPointF(xMin, yMin), QPointF(xMax, yMax));
}

} // namespace

QPolygonF PathOf(const IterationHistory& history) {
    QPolygonF path;
    path.reserve(static_cast<qsizetype>(history.rows.size()));
    for (const HistoryRow& row : history.rows)
        path << QPointF(row.x, row.y);
    return path;
}

QRectF RegionAroundPath(const QPolygonF& path) {
    bool any = false;
    Span xs{0.0, 0.0};
    Span ys{0.0, 0.0};
    double largest = 0.0;
    for (const QPointF& p : path) {
        if (!IsFinite(p))
            continue;
        if (!any) {
            xs = {p.x(), p.x()};
            ys = {p.y(), p.y()};
            any = true;
        }
        xs = {std::min(xs.low, p.x()), std::max(xs.high, p.x())};
        ys = {std::min(ys.low, p.y()), std::max(ys.high, p.y())};
        largest = std::max({largest, std::fabs(p.x()), std::fabs(p.y())});
    }
    if (!any)
        return PlaneRect(-1.0, 1.0, -1.0, 1.0);
    const double smallest = std::max(kSmallestExtent, largest * kSmallestRelativeExtent);
    const Span x = Widen(xs, smallest);
    const Span y = Widen(ys, smallest);
    return PlaneRect(x.low, x.high, y.low, y.high);
}

QRectF FitToAspect(const QRectF& region, double pixelWidth, double pixelHeight) {
    if (!(pixelWidth > 0.0) || !(pixelHeight > 0.0))
        return region;
    const double unitsPerPixel =
        std::max(region.width() / pixelWidth, region.height() / pixelHeight);
    const double halfWidth = std::max(unitsPerPixel * pixelWidth, region.width()) / 2.0;
    const double halfHeight = std::max(unitsPerPixel * pixelHeight, region.height()) / 2.0;
    const double cx = region.left() / 2.0 + region.right() / 2.0;
    const double cy = region.top() / 2.0 + region.bottom() / 2.0;
    // Rounding of the centre must not cut off the region's own edges.
    return PlaneRect(
        std::min(region.left(), cx - halfWidth), std::max(region.right(), cx + halfWidth),
        std::min(region.top(), cy - halfHeight), std::max(region.bottom(), cy + halfHeight));
}

PlotView ViewOf(const QRectF& region, const QRectF& area) {
    const double sx = area.width() / region.width();
    const double sy = area.height() / region.height();
    // x' = left + (x - xMin) * sx, y' = top + (yMax - y) * sy.
    const QTransform toPixels(sx, 0.0, 0.0, -sy, area.left() - region.left() * sx,
                              area.top() + region.bottom() * sy);
    return {region, area, toPixels};
}

QRectF PlotAreaOf(int widgetWidth, int widgetHeight, double headerHeight) {
    const double top = std::max(kTopRoom, headerHeight);
    return {kLeftRoom, top, std::max(kSmallestSide, widgetWidth - kLeftRoom - kRightRoom),
            std::max(kSmallestSide, widgetHeight - top - kBottomRoom)};
}

PlotView ViewFor(const QRectF& pathRegion, int widgetWidth, int widgetHeight, double headerHeight) {
    const QRectF area = PlotAreaOf(widgetWidth, widgetHeight, headerHeight);
    return ViewOf(FitToAspect(pathRegion, area.width(), area.height()), area);
}

QPolygonF PixelPath(const QPolygonF& path, const QTransform& toPixels, double minDistance) {
    QPolygonF pixels;
    qsizetype lastFinite = path.size();
    for (qsizetype k = 0; k < path.size(); ++k) {
        if (IsFinite(path[k]))
            lastFinite = k;
    }
    for (qsizetype k = 0; k < path.size(); ++k) {
        if (!IsFinite(path[k]))
            continue;
        const QPointF p = toPixels.map(path[k]);
        if (pixels.empty() || k == lastFinite || QLineF(pixels.back(), p).length() >= minDistance)
            pixels << p;
    }
    return pixels;
}

} // namespace gradijent
