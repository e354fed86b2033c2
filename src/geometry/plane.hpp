#pragma once

#include "geometry/shapes.hpp"
#include "solver/iteration_history.hpp"

namespace gradijent::geometry {

// The points of the run in order, start first, in the task's coordinates.
Polyline PathOf(const IterationHistory& history);

// Every finite point of the path with a margin around it. A path without extent in a
// direction (one point, a vertical or horizontal path) still gets a region of some width
// there, relative to the coordinates' size so that huge coordinates keep a usable region.
Rect RegionAroundPath(const Polyline& path);

// The region grown about its centre until its sides are in the proportion of the pixel
// area, so that one unit is as long on X as on Y and the steps of the gradient method
// keep their right angles on the screen.
Rect FitToAspect(const Rect& region, double pixelWidth, double pixelHeight);

// How the plane lies on a widget or image: the region shown, the plot area of pixels it
// fills, and the transform from the one to the other (Y upwards on the plane).
struct PlotView {
    Rect region;
    Rect area;
    Transform toPixels;
};

PlotView ViewOf(const Rect& region, const Rect& area);

// The room above the plot area for one line of title and legend.
constexpr double kOneLineHeader = 30.0;

// The plot area of a widget of the given size: what is left inside the room for the
// title and legend above, the tick labels on the left and the ticks and X label below.
Rect PlotAreaOf(int widgetWidth, int widgetHeight, double headerHeight = kOneLineHeader);

// The view a widget of this size uses for a path's region.
PlotView ViewFor(const Rect& pathRegion, int widgetWidth, int widgetHeight,
                 double headerHeight = kOneLineHeader);

// The path in pixels, without the points that lie closer than minDistance to the point
// kept before them: a converging run piles thousands of points into a few pixels, which
// look the same drawn once. The start and the end are always kept; non-finite points
// are left out.
Polyline PixelPath(const Polyline& path, const Transform& toPixels, double minDistance);

// The tip of the gradient's arrow in pixels: from the point (in the task's coordinates),
// this long, in the direction the gradient (dF/dX, dF/dY) points on the screen; none when
// the gradient is zero or not finite there.
std::optional<Point> GradientArrowTip(const Transform& toPixels, Point point, Point gradient,
                                      double length);

} // namespace gradijent::geometry
