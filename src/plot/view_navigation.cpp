/*
 * Lets Qt callers use the plain navigation functions: arguments are converted on the way in and a
 * resulting region on the way out. The path index is returned as it comes, since conversion keeps
 * the points' order.
 */
#include "plot/view_navigation.hpp"

#include "plot/qt_geometry.hpp"

namespace gradijent {

QRectF ZoomedAbout(const QRectF& region, const QPointF& fixed, double factor) {
    return ToQt(geometry::ZoomedAbout(ToPlain(region), ToPlain(fixed), factor));
}

QRectF PannedByPixels(const QRectF& region, const QTransform& toPixels, const QPointF& delta) {
    return ToQt(geometry::PannedByPixels(ToPlain(region), ToPlain(toPixels), ToPlain(delta)));
}

int PathPointNear(const QPolygonF& path, const QTransform& toPixels, const QPointF& pixel,
                  double maxDistance) {
    return geometry::PathPointNear(ToPlain(path), ToPlain(toPixels), ToPlain(pixel), maxDistance);
}

} // namespace gradijent
