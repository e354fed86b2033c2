/*
 * Turns a run's points into a view of the plane and into pixel shapes to draw on it. The path's
 * finite points give a region with a margin, the widget size gives a plot area, and the region is
 * then grown to the area's proportions before the transform between them is derived. That
 * transform is what the pixel path and the gradient arrow are computed with. Points that are not
 * finite are skipped throughout, since one of them would spoil the bounds.
 */
#include "geometry/plane.hpp"

#include <algorithm>
#include <cmath>

namespace gradijent::geometry {

namespace {

constexpr double kMarginShare = 0.1; // of the extent, on each side
constexpr double kSmallestExtent = 1.0;
// Below this share of the coordinates' size, Single coordinates barely differ.
constexpr double kSmallestRelativeExtent = 1e-3;

constexpr double kLeftRoom = 78.0;
constexpr double kRightRoom = 18.0;
constexpr double kTopRoom = kOneLineHeader;
constexpr double kBottomRoom = 44.0;
// Keeps both sides positive in a tiny widget: a width of 80 would otherwise leave 80 - 78 - 18 =
// -16.
constexpr double kSmallestPlotSide = 10.0;

struct ValueSpan {
    double low;
    double high;
};

// Centred on the span, at least 'smallest' wide, with the margin on both sides.
ValueSpan Widen(ValueSpan span, double smallest) {
    const double extent = std::max(span.high - span.low, smallest);
    // Halving before adding keeps the sum of two huge ends from overflowing.
    const double centre = span.low / 2.0 + span.high / 2.0;
    const double half = extent / 2.0 + extent * kMarginShare;
    return {centre - half, centre + half};
}

} // namespace

Polyline PathOf(const IterationHistory& history) {
    Polyline path;
    path.reserve(history.rows.size());
    for (const HistoryRow& row : history.rows)
        path.push_back({row.x, row.y});
    return path;
}

Rect RegionAroundPath(const Polyline& path) {
    bool any = false;
    ValueSpan xs{0.0, 0.0};
    ValueSpan ys{0.0, 0.0};
    double largest = 0.0;
    for (const Point p : path) {
        if (!IsFinite(p))
            continue;
        // The first finite point replaces the zeros, which would otherwise pull the origin into
        // every region.
        if (!any) {
            xs = {p.x, p.x};
            ys = {p.y, p.y};
            any = true;
        }
        xs = {std::min(xs.low, p.x), std::max(xs.high, p.x)};
        ys = {std::min(ys.low, p.y), std::max(ys.high, p.y)};
        largest = std::max({largest, std::fabs(p.x), std::fabs(p.y)});
    }
    if (!any)
        return Rect::FromEdges(-1.0, 1.0, -1.0, 1.0);
    // A single point at (1e6, 0) gets an extent of 1000, or 1200 with the margins.
    const double smallest = std::max(kSmallestExtent, largest * kSmallestRelativeExtent);
    const ValueSpan x = Widen(xs, smallest);
    const ValueSpan y = Widen(ys, smallest);
    return Rect::FromEdges(x.low, x.high, y.low, y.high);
}

Rect FitToAspect(const Rect& region, double pixelWidth, double pixelHeight) {
    if (!(pixelWidth > 0.0) || !(pixelHeight > 0.0))
        return region;
    // The larger ratio wins, so neither side shrinks: a region of 4 by 2 on 100 by 100 pixels
    // takes 0.04 units per pixel and becomes 4 by 4.
    const double unitsPerPixel = std::max(region.width / pixelWidth, region.height / pixelHeight);
    const double halfWidth = std::max(unitsPerPixel * pixelWidth, region.width) / 2.0;
    const double halfHeight = std::max(unitsPerPixel * pixelHeight, region.height) / 2.0;
    const double cx = region.left / 2.0 + region.Right() / 2.0;
    const double cy = region.top / 2.0 + region.Bottom() / 2.0;
    // Rounding of the centre must not cut off the region's own edges.
    return Rect::FromEdges(
        std::min(region.left, cx - halfWidth), std::max(region.Right(), cx + halfWidth),
        std::min(region.top, cy - halfHeight), std::max(region.Bottom(), cy + halfHeight));
}

// Both sides of the region must be non-zero, as they are divisors. The Y scale is negative because
// pixels count downwards: the region's largest Y lands on the area's top edge.
PlotView ViewOf(const Rect& region, const Rect& area) {
    const double sx = area.width / region.width;
    const double sy = area.height / region.height;
    // x' = left + (x - xMin) * sx, y' = top + (yMax - y) * sy.
    const Transform toPixels{sx, -sy, area.left - region.left * sx,
                             area.top + region.Bottom() * sy};
    return {region, area, toPixels};
}

Rect PlotAreaOf(int widgetWidth, int widgetHeight, double headerHeight) {
    const double top = std::max(kTopRoom, headerHeight);
    return {kLeftRoom, top, std::max(kSmallestPlotSide, widgetWidth - kLeftRoom - kRightRoom),
            std::max(kSmallestPlotSide, widgetHeight - top - kBottomRoom)};
}

PlotView ViewFor(const Rect& pathRegion, int widgetWidth, int widgetHeight, double headerHeight) {
    // The area comes first, since its proportions decide how far the region grows.
    const Rect area = PlotAreaOf(widgetWidth, widgetHeight, headerHeight);
    return ViewOf(FitToAspect(pathRegion, area.width, area.height), area);
}

Polyline PixelPath(const Polyline& path, const Transform& toPixels, double minDistance) {
    Polyline pixels;
    // Found in a pass of its own, so that the end is known even when the path trails off into
    // non-finite points. The path's size stands for none.
    std::size_t lastFinite = path.size();
    for (std::size_t k = 0; k < path.size(); ++k) {
        if (IsFinite(path[k]))
            lastFinite = k;
    }
    for (std::size_t k = 0; k < path.size(); ++k) {
        if (!IsFinite(path[k]))
            continue;
        const Point p = toPixels.Map(path[k]);
        // Measured from the last point kept, not the previous one, so small steps add up: with
        // steps of 0.5 along a straight line and a minimum of 2, every fourth point is kept.
        if (pixels.empty() || k == lastFinite || Distance(pixels.back(), p) >= minDistance)
            pixels.push_back(p);
    }
    return pixels;
}

std::optional<Point> GradientArrowTip(const Transform& toPixels, Point point, Point gradient,
                                      double length) {
    if (!IsFinite(point) || !IsFinite(gradient) || (gradient.x == 0.0 && gradient.y == 0.0))
        return std::nullopt;
    // The direction through the transform without its translation: X to the right,
    // the plane's Y upwards, and the same scale on both axes.
    const Point screen = toPixels.Map(gradient) - toPixels.Map(Point{0.0, 0.0});
    const double norm = std::hypot(screen.x, screen.y);
    // Scaling can still underflow to zero or overflow, and neither leaves a direction to divide
    // out.
    if (!(norm > 0.0) || !std::isfinite(norm))
        return std::nullopt;
    // The arrow's length does not depend on the gradient's size: a screen direction of (3, -4)
    // with length 50 gives an offset of (30, -40).
    return toPixels.Map(point) + screen * (length / norm);
}

} // namespace gradijent::geometry
