/*
 * Copies polylines between the plain geometry and Qt, one point at a time and in order. The
 * overloads for lists call the single-line ones, which call the inline point conversions, so an
 * empty line stays an empty entry and list indexes still match.
 */
#include "plot/qt_geometry.hpp"

namespace gradijent {

QPolygonF ToQt(const geometry::Polyline& line) {
    QPolygonF polygon;
    // Qt counts in a signed type, hence the cast from size_t.
    polygon.reserve(static_cast<qsizetype>(line.size()));
    for (const geometry::Point p : line)
        polygon << ToQt(p);
    return polygon;
}

geometry::Polyline ToPlain(const QPolygonF& line) {
    geometry::Polyline plain;
    plain.reserve(static_cast<std::size_t>(line.size()));
    for (const QPointF& p : line)
        plain.push_back(ToPlain(p));
    return plain;
}

std::vector<QPolygonF> ToQt(const std::vector<geometry::Polyline>& lines) {
    std::vector<QPolygonF> polygons;
    polygons.reserve(lines.size());
    for (const geometry::Polyline& line : lines)
        polygons.push_back(ToQt(line));
    return polygons;
}

std::vector<geometry::Polyline> ToPlain(const std::vector<QPolygonF>& lines) {
    std::vector<geometry::Polyline> plain;
    plain.reserve(lines.size());
    for (const QPolygonF& line : lines)
        plain.push_back(ToPlain(line));
    return plain;
}

} // namespace gradijent
