#include "geometry/view_navigation.hpp"

#include <algorithm>
#include <cmath>

namespace gradijent::geometry {

namespace {

// Single has 24 bits: below some thousand units of its last place, points that differ
// would share pixels, and the tick labels could not name the region anyway.
constexpr double kSmallestRelativeSide = 2e-6;
constexpr double kSmallestViewSide = 1e-30;
constexpr double kLargestSide = 1e30;

} // namespace

Rect ZoomedAbout(const Rect& region, Point fixed, double factor) {
    if (!(factor > 0.0) || !std::isfinite(factor) || !(region.width > 0.0) ||
        !(region.height > 0.0))
        return region;
    const Point centre = region.Centre();
    const double magnitude = std::max(
        {std::fabs(centre.x), std::fabs(centre.y), std::fabs(fixed.x), std::fabs(fixed.y)});
    const double smallestSide = std::max(kSmallestViewSide, magnitude * kSmallestRelativeSide);
    const double shorter = std::min(region.width, region.height);
    const double longer = std::max(region.width, region.height);
    // One scale on both sides keeps the proportion of the region, and so the point's
    // place in the area; it stops where the shorter side gets too fine or the longer
    // one too coarse.
    const double scale = std::clamp(1.0 / factor, std::min(1.0, smallestSide / shorter),
                                    std::max(1.0, kLargestSide / longer));
    const double left = fixed.x + (region.left - fixed.x) * scale;
    const double top = fixed.y + (region.top - fixed.y) * scale;
    return {left, top, region.width * scale, region.height * scale};
}

Rect PannedByPixels(const Rect& region, const Transform& toPixels, Point delta) {
    const std::optional<Transform> toPlane = toPixels.Inverted();
    if (!toPlane)
        return region;
    // A drag to the right shows what lay to the left: the region moves against the drag.
    const Point shift = toPlane->Map(Point{0.0, 0.0}) - toPlane->Map(delta);
    return region.Translated(shift);
}

int PathPointNear(const Polyline& path, const Transform& toPixels, Point pixel,
                  double maxDistance) {
    int nearest = -1;
    double best = maxDistance;
    for (std::size_t k = 0; k < path.size(); ++k) {
        if (!IsFinite(path[k]))
            continue;
        const double distance = Distance(toPixels.Map(path[k]), pixel);
        if (distance <= best) {
            best = distance;
            nearest = static_cast<int>(k);
        }
    }
    return nearest;
}

} // namespace gradijent::geometry
