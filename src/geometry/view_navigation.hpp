#pragma once

#include "geometry/shapes.hpp"

namespace gradijent::geometry {

// Zooming and panning change only the region of the plane that a plot shows; the plot
// area of pixels stays.

// The region scaled by 1/factor about a point of the plane (factor > 1 zooms in); the
// point keeps its place in the plot area. The width and height stay within what Single
// coordinates can tell apart there and what the plot can still label.
Rect ZoomedAbout(const Rect& region, Point fixed, double factor);

// The region moved so that the plane follows a drag by the pixel delta: the point that
// was under the cursor stays under it.
Rect PannedByPixels(const Rect& region, const Transform& toPixels, Point delta);

// The index of the path point nearest to the pixel, at most maxDistance pixels away, or
// -1. Later points win a tie, so a click on a converged pile picks its last iteration.
int PathPointNear(const Polyline& path, const Transform& toPixels, Point pixel, double maxDistance);

} // namespace gradijent::geometry
