/*
 * Picks a centre for a text box by trying a fixed set of places on each long enough polyline. Each
 * line is measured once, and that length turns a place's share into a distance walked along the
 * line. The box around the point reached must then pass the area, the taken boxes and the
 * obstacle. No state is kept between calls, so a caller placing several labels has to add each
 * accepted box to the taken ones itself.
 */
#include "geometry/labels.hpp"

#include <algorithm>

namespace gradijent::geometry {

namespace {

// A label on a line much shorter than itself would hide the line.
constexpr double kLineLengthPerLabelWidth = 2.0;
constexpr double kPlaces[] = {0.5, 0.25, 0.75, 0.125, 0.375, 0.625, 0.875};

double Length(const Polyline& line) {
    double length = 0.0;
    for (std::size_t k = 1; k < line.size(); ++k)
        length += Distance(line[k - 1], line[k]);
    return length;
}

// Uses up the distance piece by piece: on pieces of 3 and 4, a distance of 5 leaves 2 for the
// second piece, so the point is halfway along it. The line must not be empty.
Point PointAlong(const Polyline& line, double distance) {
    for (std::size_t k = 1; k < line.size(); ++k) {
        const double piece = Distance(line[k - 1], line[k]);
        // A repeated point gives a piece of length 0, which would divide 0 by 0.
        if (distance <= piece && piece > 0.0)
            return PointAt(line[k - 1], line[k], distance / piece);
        distance -= piece;
    }
    return line.back();
}

// Liang-Barsky: whether the segment from p to q meets the box.
bool SegmentMeets(Point p, Point q, const Rect& box) {
    // The shares of the segment still inside the sides checked so far: from x = 0 to 10 against
    // edges at 2 and 6, they end as 0.2 and 0.6.
    double enter = 0.0;
    double leave = 1.0;
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    const double sides[4][2] = {{-dx, p.x - box.left},
                                {dx, box.Right() - p.x},
                                {-dy, p.y - box.top},
                                {dy, box.Bottom() - p.y}};
    for (const auto& [direction, room] : sides) {
        // Parallel to this side, so the segment is wholly outside it or not limited by it.
        if (direction == 0.0) {
            if (room < 0.0)
                return false;
            continue;
        }
        const double t = room / direction;
        if (direction < 0.0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        if (enter > leave)
            return false;
    }
    return true;
}

} // namespace

bool Crosses(const Polyline& line, const Rect& box) {
    // One point has no pieces for the loop; as a segment of no length it becomes a point-in-box
    // test. An empty line meets nothing.
    if (line.size() == 1)
        return SegmentMeets(line[0], line[0], box);
    for (std::size_t k = 1; k < line.size(); ++k) {
        if (SegmentMeets(line[k - 1], line[k], box))
            return true;
    }
    return false;
}

Rect LabelBox(Point centre, double width, double height) {
    return {centre.x - width / 2.0, centre.y - height / 2.0, width, height};
}

std::optional<Point> PlaceLabel(const std::vector<Polyline>& pixelLines, double width,
                                double height, const Rect& area, const std::vector<Rect>& taken,
                                const Polyline& obstacle) {
    std::vector<std::pair<double, const Polyline*>> byLength;
    for (const Polyline& line : pixelLines) {
        const double length = Length(line);
        // A NaN length fails this test too, which keeps the sort's ordering valid.
        if (line.size() >= 2 && length >= kLineLengthPerLabelWidth * width)
            byLength.emplace_back(length, &line);
    }
    std::sort(byLength.begin(), byLength.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [length, line] : byLength) {
        for (const double place : kPlaces) {
            const Point centre = PointAlong(*line, length * place);
            const Rect box = LabelBox(centre, width, height);
            if (area.Contains(box) &&
                // Strict: boxes that only touch are both kept.
                std::none_of(taken.begin(), taken.end(),
                             [&](const Rect& other) { return box.Intersects(other); }) &&
                !Crosses(obstacle, box))
                return centre;
        }
    }
    return std::nullopt;
}

} // namespace gradijent::geometry
