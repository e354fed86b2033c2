#pragma once

#include <QPointF>
#include <QRectF>

namespace gradijent::test {

// A rectangle of the plane from its smallest and largest coordinates, the way the plot
// keeps regions (left() the smallest X, top() the smallest Y).
inline QRectF Plane(double xMin, double xMax, double yMin, double yMax) {
    return QRectF(QPointF(xMin, yMin), QPointF(xMax, yMax));
}

} // namespace gradijent::test
