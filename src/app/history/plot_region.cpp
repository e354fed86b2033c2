#include "app/history/plot_region.hpp"

#include <algorithm>
#include <cmath>

namespace gradijent {

namespace {

constexpr double kMarginShare = 0.1; // of the extent, on each side
constexpr double kSmallestExtent = 1.0;
// Below this share of the coordinates' size, Single coordinates barely differ.
constexpr double kSmallestRelativeExtent = 1e-3;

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

} // namespace

PlotRegion RegionAroundPath(const std::vector<PlotPoint>& path) {
    bool any = false;
    Span xs{0.0, 0.0};
    Span ys{0.0, 0.0};
    double largest = 0.0;
    for (const PlotPoint& p : path) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            continue;
        }
        if (!any) {
            xs = {p.x, p.x};
            ys = {p.y, p.y};
            any = true;
        }
        xs = {std::min(xs.low, p.x), std::max(xs.high, p.x)};
        ys = {std::min(ys.low, p.y), std::max(ys.high, p.y)};
        largest = std::max({largest, std::fabs(p.x), std::fabs(p.y)});
    }
    if (!any) {
        return PlotRegion{};
    }
    const double smallest = std::max(kSmallestExtent, largest * kSmallestRelativeExtent);
    const Span x = Widen(xs, smallest);
    const Span y = Widen(ys, smallest);
    return {x.low, x.high, y.low, y.high};
}

PlotRegion FitToAspect(const PlotRegion& region, double pixelWidth, double pixelHeight) {
    if (!(pixelWidth > 0.0) || !(pixelHeight > 0.0)) {
        return region;
    }
    const double unitsPerPixel =
        std::max(region.Width() / pixelWidth, region.Height() / pixelHeight);
    const double halfWidth = std::max(unitsPerPixel * pixelWidth, region.Width()) / 2.0;
    const double halfHeight = std::max(unitsPerPixel * pixelHeight, region.Height()) / 2.0;
    const double cx = region.xMin / 2.0 + region.xMax / 2.0;
    const double cy = region.yMin / 2.0 + region.yMax / 2.0;
    // Rounding of the centre must not cut off the region's own edges.
    return {std::min(region.xMin, cx - halfWidth), std::max(region.xMax, cx + halfWidth),
            std::min(region.yMin, cy - halfHeight), std::max(region.yMax, cy + halfHeight)};
}

} // namespace gradijent
