/*
 * Carries the plane's geometry over to Qt's types: each function turns its Qt arguments into plain
 * ones, calls its namesake in geometry and turns the result back. The geometry:: prefix on those
 * calls matters, because the same names exist in this namespace.
 */
#include "plot/plane.hpp"

#include "plot/qt_geometry.hpp"

namespace gradijent {

QPolygonF PathOf(const IterationHistory& history) {
    return ToQt(geometry::PathOf(history));
}

QRectF RegionAroundPath(const QPolygonF& path) {
    return ToQt(geometry::RegionAroundPath(ToPlain(path)));
}

QRectF FitToAspect(const QRectF& region, double pixelWidth, double pixelHeight) {
    return ToQt(geometry::FitToAspect(ToPlain(region), pixelWidth, pixelHeight));
}

PlotView ToQt(const geometry::PlotView& view) {
    // The members are filled by position, so their order must match the struct's: region, area,
    // toPixels. The same holds for the way back in ToPlain.
    return {ToQt(view.region), ToQt(view.area), ToQt(view.toPixels)};
}

geometry::PlotView ToPlain(const PlotView& view) {
    return {ToPlain(view.region), ToPlain(view.area), ToPlain(view.toPixels)};
}

PlotView ViewOf(const QRectF& region, const QRectF& area) {
    return ToQt(geometry::ViewOf(ToPlain(region), ToPlain(area)));
}

QRectF PlotAreaOf(int widgetWidth, int widgetHeight, double headerHeight) {
    return ToQt(geometry::PlotAreaOf(widgetWidth, widgetHeight, headerHeight));
}

PlotView ViewFor(const QRectF& pathRegion, int widgetWidth, int widgetHeight, double headerHeight) {
    return ToQt(geometry::ViewFor(ToPlain(pathRegion), widgetWidth, widgetHeight, headerHeight));
}

QPolygonF PixelPath(const QPolygonF& path, const QTransform& toPixels, double minDistance) {
    return ToQt(geometry::PixelPath(ToPlain(path), ToPlain(toPixels), minDistance));
}

} // namespace gradijent
