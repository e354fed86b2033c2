#pragma once

#include "geometry/plane.hpp"
#include "solver/iteration_history.hpp"

#include <QPolygonF>
#include <QRectF>
#include <QTransform>

namespace gradijent {

// The plane's geometry (geometry/plane.hpp) in Qt's types for the widgets and the
// painter. Rectangles of the task's plane are QRectF with left() the smallest X and
// top() the smallest Y: the plane's Y grows upwards, so top() is the lower edge on the
// screen.

QPolygonF PathOf(const IterationHistory& history);
QRectF RegionAroundPath(const QPolygonF& path);
QRectF FitToAspect(const QRectF& region, double pixelWidth, double pixelHeight);

// The region shown, the plot area of pixels it fills, and the transform between them.
struct PlotView {
    QRectF region;
    QRectF area;
    QTransform toPixels;
};

PlotView ToQt(const geometry::PlotView& view);
geometry::PlotView ToPlain(const PlotView& view);

PlotView ViewOf(const QRectF& region, const QRectF& area);

using geometry::kOneLineHeader;

QRectF PlotAreaOf(int widgetWidth, int widgetHeight, double headerHeight = kOneLineHeader);
PlotView ViewFor(const QRectF& pathRegion, int widgetWidth, int widgetHeight,
                 double headerHeight = kOneLineHeader);
QPolygonF PixelPath(const QPolygonF& path, const QTransform& toPixels, double minDistance);

} // namespace gradijent
