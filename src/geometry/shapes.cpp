/*
 * Tests rectangles for containment and overlap, and maps and inverts axis-aligned transforms. Each
 * rectangle test first turns a start and a size into ordered ends, so negative sizes need no
 * further care and the two axes can be judged separately.
 */
#include "geometry/shapes.hpp"

namespace gradijent::geometry {

namespace {

struct Span {
    double low;
    double high;
};

// A negative size counts from the other edge, as in Qt.
Span SpanOf(double start, double size) {
    // A start of 10 with size -4 covers 6 to 10.
    return size < 0 ? Span{start + size, start} : Span{start, start + size};
}

} // namespace

bool Rect::Contains(Point p) const {
    const Span x = SpanOf(left, width);
    const Span y = SpanOf(top, height);
    if (x.low == x.high || y.low == y.high)
        return false;
    return !(p.x < x.low || p.x > x.high || p.y < y.low || p.y > y.high);
}

bool Rect::Contains(const Rect& other) const {
    const Span x1 = SpanOf(left, width);
    const Span x2 = SpanOf(other.left, other.width);
    // Shared edges pass, but either rectangle having no width fails.
    if (x1.low == x1.high || x2.low == x2.high || x2.low < x1.low || x2.high > x1.high)
        return false;
    const Span y1 = SpanOf(top, height);
    const Span y2 = SpanOf(other.top, other.height);
    return !(y1.low == y1.high || y2.low == y2.high || y2.low < y1.low || y2.high > y1.high);
}

bool Rect::Intersects(const Rect& other) const {
    const Span x1 = SpanOf(left, width);
    const Span x2 = SpanOf(other.left, other.width);
    // Equality counts as apart: 0 to 5 and 5 to 8 only touch.
    if (x1.low == x1.high || x2.low == x2.high || x1.low >= x2.high || x2.low >= x1.high)
        return false;
    const Span y1 = SpanOf(top, height);
    const Span y2 = SpanOf(other.top, other.height);
    return !(y1.low == y1.high || y2.low == y2.high || y1.low >= y2.high || y2.low >= y1.high);
}

Polyline Transform::Map(const Polyline& line) const {
    Polyline mapped;
    mapped.reserve(line.size());
    for (const Point p : line)
        mapped.push_back(Map(p));
    return mapped;
}

std::optional<Transform> Transform::Inverted() const {
    constexpr double kNoScale = 1e-12;
    if (std::fabs(scaleX) <= kNoScale || std::fabs(scaleY) <= kNoScale)
        return std::nullopt;
    const double inverseX = 1.0 / scaleX;
    const double inverseY = 1.0 / scaleY;
    // Solves x' = scale * x + shift for x: scale 2 and shift 6 invert to 0.5 and -3, which takes
    // 10 back to 2.
    return Transform{inverseX, inverseY, -shiftX * inverseX, -shiftY * inverseY};
}

} // namespace gradijent::geometry
