#pragma once

#include "geometry/view_navigation.hpp"

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

namespace gradijent {

// Zoom, pan and the path point under a click (geometry/view_navigation.hpp) in Qt's
// types, for the plot widget's mouse and keys.

QRectF ZoomedAbout(const QRectF& region, const QPointF& fixed, double factor);
QRectF PannedByPixels(const QRectF& region, const QTransform& toPixels, const QPointF& delta);
int PathPointNear(const QPolygonF& path, const QTransform& toPixels, const QPointF& pixel,
                  double maxDistance);

} // namespace gradijent
