/*
 * Finds a free spot for a label on a set of pixel polylines and tests polylines against boxes.
 * PlaceLabel measures the lines, walks along them to candidate centres, and rejects a candidate
 * whose box leaves the area, overlaps a taken box or meets the obstacle. It records nothing, so
 * the caller must add the box of each label it places to the taken ones.
 */
#include "plot/labels.hpp"

#include <QLineF>

#include <algorithm>

namespace gradijent {

namespace {

// A label on a line much shorter than itself would hide the line.
constexpr double kLineLengthPerLabelWidth = 2.0;
// Fractions of the line's length, tried in this order on one line before the next shorter line
// gets its turn.
constexpr double kPlaces[] = {0.5, 0.25, 0.75, 0.125, 0.375, 0.625, 0.875};

double Length(const QPolygonF& line) {
    double length = 0.0;
    for (qsizetype k = 1; k < line.size(); ++k)
        length += QLineF(line[k - 1], line[k]).length();
    return length;
}

// Walks the pieces, using up distance: on pieces of 30 and 50 pixels, a distance of 40 leaves 10
// for the second and lands a fifth along it. The line must have a point.
QPointF PointAlong(const QPolygonF& line, double distance) {
    for (qsizetype k = 1; k < line.size(); ++k) {
        const QLineF piece(line[k - 1], line[k]);
        if (distance <= piece.length() && piece.length() > 0.0)
            return piece.pointAt(distance / piece.length());
        distance -= piece.length();
    }
    // Reached when rounding leaves a little distance over after the last piece.
    return line.back();
}

// Liang-Barsky: whether the segment from p to q meets the box.
bool SegmentMeets(QPointF p, QPointF q, const QRectF& box) {
    double enter = 0.0;
    double leave = 1.0;
    const double dx = q.x() - p.x();
    const double dy = q.y() - p.y();
    // For each side, a point at t along the segment is inside while direction * t <= room.
    const double sides[4][2] = {{-dx, p.x() - box.left()},
                                {dx, box.right() - p.x()},
                                {-dy, p.y() - box.top()},
                                {dy, box.bottom() - p.y()}};
    for (const auto& [direction, room] : sides) {
        // Parallel to this side: the segment is wholly inside it or wholly outside.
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

bool Crosses(const QPolygonF& line, const QRectF& box) {
    // A lone point has no pieces, so it is tested as a segment of no length.
    if (line.size() == 1)
        return SegmentMeets(line[0], line[0], box);
    for (qsizetype k = 1; k < line.size(); ++k) {
        if (SegmentMeets(line[k - 1], line[k], box))
            return true;
    }
    return false;
}

QRectF LabelBox(QPointF centre, double width, double height) {
    return {centre.x() - width / 2.0, centre.y() - height / 2.0, width, height};
}

std::optional<QPointF> PlaceLabel(const std::vector<QPolygonF>& pixelLines, double width,
                                  double height, const QRectF& area,
                                  const std::vector<QRectF>& taken, const QPolygonF& obstacle) {
    std::vector<std::pair<double, const QPolygonF*>> byLength;
    for (const QPolygonF& line : pixelLines) {
        const double length = Length(line);
        // A label 40 pixels wide needs a line of at least 80.
        if (line.size() >= 2 && length >= kLineLengthPerLabelWidth * width)
            byLength.emplace_back(length, &line);
    }
    std::sort(byLength.begin(), byLength.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [length, line] : byLength) {
        for (const double place : kPlaces) {
            const QPointF centre = PointAlong(*line, length * place);
            const QRectF box = LabelBox(centre, width, height);
            if (area.contains(box) &&
                // Strict: boxes that only touch are both kept.
                std::none_of(taken.begin(), taken.end(),
                             [&](const QRectF& other) { return box.intersects(other); }) &&
                !Crosses(obstacle, box))
                return centre;
        }
    }
    return std::nullopt;
}

} // namespace gradijent
