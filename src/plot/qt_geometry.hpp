#pragma once

#include "geometry/shapes.hpp"

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include <vector>

namespace gradijent {

// The plot's plain geometry in Qt's types and back, for the painter and the widgets.
// Every coordinate passes unchanged.

inline QPointF ToQt(geometry::Point p) {
    return {p.x, p.y};
}
inline geometry::Point ToPlain(QPointF p) {
    return {p.x(), p.y()};
}

inline QRectF ToQt(const geometry::Rect& r) {
    return {r.left, r.top, r.width, r.height};
}
inline geometry::Rect ToPlain(const QRectF& r) {
    return {r.left(), r.top(), r.width(), r.height()};
}

QPolygonF ToQt(const geometry::Polyline& line);
geometry::Polyline ToPlain(const QPolygonF& line);
std::vector<QPolygonF> ToQt(const std::vector<geometry::Polyline>& lines);
std::vector<geometry::Polyline> ToPlain(const std::vector<QPolygonF>& lines);

inline QTransform ToQt(const geometry::Transform& t) {
    return {t.scaleX, 0.0, 0.0, t.scaleY, t.shiftX, t.shiftY};
}
// The plot's transforms only scale and shift; a turn or shear would be dropped.
inline geometry::Transform ToPlain(const QTransform& t) {
    return {t.m11(), t.m22(), t.dx(), t.dy()};
}

} // namespace gradijent
