#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

namespace gradijent {

// Zooming and panning change only the region of the plane that a plot shows; the plot
// area of pixels stays. Regions are QRectF with left() the smallest X and top() the
// smallest Y, as elsewhere in the plot.

// The region scaled by 1/factor about a point of the plane (factor > 1 zooms in); the
// point keeps its place in the plot area. The width and height stay within what Single
// coordinates can tell apart there and what the plot can still label.
QRectF ZoomedAbout(const QRectF& region, const QPointF& fixed, double factor);

// The region moved so that the plane follows a drag by the pixel delta: the point that
// was under the cursor stays under it.
QRectF PannedByPixels(const QRectF& region, const QTransform& toPixels, const QPointF& delta);

// The index of the path point nearest to the pixel, at most maxDistance pixels away, or
// -1. Later points win a tie, so a click on a converged pile picks its last iteration.
int PathPointNear(const QPolygonF& path, const QTransform& toPixels, const QPointF& pixel,
                  double maxDistance);

} // namespace gradijent
