#include "plot/view_navigation.hpp"

#include "plot/plane.hpp"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace gradijent {

namespace {

// Single has 24 bits: below some thousand units of its last place, points that differ
// would share pixels, and the tick labels could not name the region anyway.
constexpr double kSmallestRelativeSide = 2e-6;
constexpr double kSmallestSide = 1e-30;
constexpr double kLargestSide = 1e30;

} // namespace

QRectF ZoomedAbout(const QRectF& region, const QPointF& fixed, double factor) {
    if (!(factor > 0.0) || !std::isfinite(factor) || !(region.width() > 0.0) ||
        !(region.height() > 0.0))
        return region;
    const double magnitude =
        std::max({std::fabs(region.center().x()), std::fabs(region.center().y()),
                  std::fabs(fixed.x()), std::fabs(fixed.y())});
    const double smallestSide = std::max(kSmallestSide, magnitude * kSmallestRelativeSide);
    const double shorter = std::min(region.width(), region.height());
    const double longer = std::max(region.width(), region.height());
    // One scale on both sides keeps the proportion of the region, and so the point's
    // place in the area; it stops where the shorter side gets too fine or the longer
    // one too coarse.
    const double scale = std::clamp(1.0 / factor, std::min(1.0, smallestSide / shorter),
                                    std::max(1.0, kLargestSide / longer));
    const double left = fixed.x() + (region.left() - fixed.x()) * scale;
    const double top = fixed.y() + (region.top() - fixed.y()) * scale;
    return {left, top, region.width() * scale, region.height() * scale};
}

QRectF PannedByPixels(const QRectF& region, const QTransform& toPixels, const QPointF& delta) {
    bool invertible = false;
    const QTransform toPlane = toPixels.inverted(&invertible);
    if (!invertible)
        return region;
    // A drag to the right shows what lay to the left: the region moves against the drag.
    const QPointF shift = toPlane.map(QPointF(0.0, 0.0)) - toPlane.map(delta);
    return region.translated(shift);
}

int PathPointNear(const QPolygonF& path, const QTransform& toPixels, const QPointF& pixel,
                  double maxDistance) {
    int nearest = -1;
    double best = maxDistance;
    for (qsizetype k = 0; k < path.size(); ++k) {
        if (!IsFinite(path[k]))
            continue;
        const double distance = QLineF(toPixels.map(path[k]), pixel).length();
        if (distance <= best) {
            best = distance;
            nearest = static_cast<int>(k);
        }
    }
    return nearest;
}

} // namespace gradijent
