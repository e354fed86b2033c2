#pragma once

#include "solver/iteration_history.hpp"

#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include <cmath>

namespace gradijent {

// Rectangles of the task's plane are QRectF with left() the smallest X and top() the
// smallest Y: the plane's Y grows upwards, so top() is the lower edge on the screen.

// Whether both coordinates are finite: a run that diverged leaves infinities and NaN in
// its history, and the plot leaves such points out.
inline bool IsFinite(QPointF p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// The points of the run in order, start first, in the task's coordinates.
QPolygonF PathOf(const IterationHistory& history);

// Every finite point of the path with a margin around it. A path without extent in a
// direction (one point, a vertical or horizontal path) still gets a region of some width
// there, relative to the coordinates' size so that huge coordinates keep a usable region.
QRectF RegionAroundPath(const QPolygonF& path);

// The region grown about its centre until its sides are in the proportion of the pixel
// area, so that one unit is as long on X as on Y and the steps of the gradient method
// keep their right angles on the screen.
QRectF FitToAspect(const QRectF& region, double pixelWidth, double pixelHeight);

// How the plane lies on a widget or image: the region shown, the plot area of pixels it
// fills, and the transform from the one to the other (Y upwards on the plane).
struct PlotView {
    QRectF region;
    QRectF area;
    QTransform toPixels;
};

PlotView ViewOf(const QRectF& region, const QRectF& area);

// The room above the plot area for one line of title and legend.
constexpr double kOneLineHeader = 30.0;

// The plot area of a widget of the given size: what is left inside the room for the
// title and legend above, the tick labels on the left and the ticks and X label below.
QRectF PlotAreaOf(int widgetWidth, int widgetHeight, double headerHeight = kOneLineHeader);

// The view a widget of this size uses for a path's region.
PlotView ViewFor(const QRectF& pathRegion, int widgetWidth, int widgetHeight,
                 double headerHeight = kOneLineHeader);

// The path in pixels, without the points that lie closer than minDistance to the point
// kept before them: a converging run piles thousands of points into a few pixels, which
// look the same drawn once. The start and the end are always kept; non-finite points
// are left out.
QPolygonF PixelPath(const QPolygonF& path, const QTransform& toPixels, double minDistance);

} // namespace gradijent
