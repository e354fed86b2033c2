#pragma once

#include <cmath>
#include <optional>
#include <vector>

namespace gradijent::geometry {

// The plain values of the plot's geometry, in the task's plane or in pixels. Their
// arithmetic is written out as Qt's QPointF, QRectF and QTransform do it, operation for
// operation, so that the desktop's painter gets the same pixels from them.

struct Point {
    double x = 0.0;
    double y = 0.0;

    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator-(Point a) { return {-a.x, -a.y}; }
    friend Point operator*(Point a, double c) { return {a.x * c, a.y * c}; }
    friend Point operator/(Point a, double c) { return {a.x / c, a.y / c}; }
    friend bool operator==(Point a, Point b) = default;
};

// Whether both coordinates are finite: a run that diverged leaves infinities and NaN in
// its history, and the plot leaves such points out.
inline bool IsFinite(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

inline double Distance(Point a, Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The point a share t of the way from a to b.
inline Point PointAt(Point a, Point b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Points in order; a polygon is a polyline whose last point joins its first.
using Polyline = std::vector<Point>;
using Polygon = Polyline;

struct Segment {
    Point from;
    Point to;

    double Length() const { return Distance(from, to); }
};

// A rectangle by its corner of the smallest coordinates and its size. On the plane top
// is the smallest Y, which lies at the bottom of the screen; in pixels it is the upper
// edge. The right and bottom edges are computed, as Qt computes them, not stored.
struct Rect {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;

    // From the smallest and the largest coordinates, which a width could not hold exactly.
    static Rect FromEdges(double xMin, double xMax, double yMin, double yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
    Point Centre() const { return {left + width / 2, top + height / 2}; }
    Rect Translated(Point by) const { return {left + by.x, top + by.y, width, height}; }

    // Edges count as inside; a rectangle without area holds nothing.
    bool Contains(Point p) const;
    bool Contains(const Rect& other) const;
    // Strict: rectangles that only touch do not intersect.
    bool Intersects(const Rect& other) const;

    friend bool operator==(const Rect& a, const Rect& b) = default;
};

// How the plane lies on the pixels: a scale and a shift on each axis, no turning.
// x' = scaleX * x + shiftX, y' = scaleY * y + shiftY.
struct Transform {
    double scaleX = 1.0;
    double scaleY = 1.0;
    double shiftX = 0.0;
    double shiftY = 0.0;

    Point Map(Point p) const { return {scaleX * p.x + shiftX, scaleY * p.y + shiftY}; }
    Polyline Map(const Polyline& line) const;
    // None when a scale is within 1e-12 of zero, where the painter's transform gives up
    // too; a drag at such a zoom leaves the region where it is.
    std::optional<Transform> Inverted() const;
};

} // namespace gradijent::geometry
