/*
 * Finds a spot for a label on one of several lines, all in pixels. PlaceLabel tries the longest
 * line first and walks through fixed fractions of its length; PointAlong turns each fraction into
 * a point and LabelBox into a box. The first box that lies inside the area, overlaps no taken box
 * and does not touch the obstacle wins. The function does not record the box it chose, so the
 * caller adds it to the taken ones before placing the next label.
 */
#include "app/history/label_placement.hpp"

#include <algorithm>
#include <cmath>

namespace gradijent {

namespace {

// A label on a line much shorter than itself would hide the line.
constexpr double kLineLengthPerLabelWidth = 2.0;
// Fractions of a line's length in order of preference: the middle first, then the quarters, then
// the eighths between them.
constexpr double kPlaces[] = {0.5, 0.25, 0.75, 0.125, 0.375, 0.625, 0.875};

double Length(const Polyline& line) {
    double length = 0.0;
    for (std::size_t k = 1; k < line.size(); ++k) {
        length += std::hypot(line[k].x - line[k - 1].x, line[k].y - line[k - 1].y);
    }
    return length;
}

// Walks the pieces and uses up distance on the way. On (0,0), (10,0), (10,10) a distance of 15
// leaves 5 after the first piece, so t is 0.5 on the second and the result is (10,5). Pieces of
// zero length are passed over to avoid a division by zero, and rounding that leaves a rest at the
// end gives the last point. The line must not be empty.
PlotPoint PointAlong(const Polyline& line, double distance) {
    for (std::size_t k = 1; k < line.size(); ++k) {
        const double piece = std::hypot(line[k].x - line[k - 1].x, line[k].y - line[k - 1].y);
        if (distance <= piece && piece > 0.0) {
            const double t = distance / piece;
            return {line[k - 1].x + (line[k].x - line[k - 1].x) * t,
                    line[k - 1].y + (line[k].y - line[k - 1].y) * t};
        }
        distance -= piece;
    }
    return line.back();
}

bool Inside(const PixelRect& box, const PixelRect& area) {
    return box.left >= area.left && box.top >= area.top &&
           box.left + box.width <= area.left + area.width &&
           box.top + box.height <= area.top + area.height;
}

// Strict comparisons, so boxes that merely share an edge do not overlap.
bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// Liang-Barsky: whether the segment from p to q meets the box.
bool SegmentMeets(PlotPoint p, PlotPoint q, const PixelRect& box) {
    double enter = 0.0;
    double leave = 1.0;
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    // Each side is a condition direction * t <= room for the part of the segment inside it, with t
    // from 0 at p to 1 at q. From (0,5) to (10,5) with a box from x 4 to 6 and y 0 to 10, the left
    // side gives enter 0.4 and the right side leave 0.6, so the segment meets the box.
    const double sides[4][2] = {{-dx, p.x - box.left},
                                {dx, box.left + box.width - p.x},
                                {-dy, p.y - box.top},
                                {dy, box.top + box.height - p.y}};
    for (const auto& [direction, room] : sides) {
        if (direction == 0.0) {
            // The segment runs parallel to this side: it lies wholly beyond it, or the side sets
            // no limit.
            if (room < 0.0) {
                return false;
            }
            continue;
        }
        const double t = room / direction;
        if (direction < 0.0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

} // namespace

bool Crosses(const Polyline& line, const PixelRect& box) {
    // A path of one point has no segments, but its marker must still keep labels away, so the
    // point is tested as a segment of zero length.
    if (line.size() == 1) {
        return SegmentMeets(line[0], line[0], box);
    }
    for (std::size_t k = 1; k < line.size(); ++k) {
        if (SegmentMeets(line[k - 1], line[k], box)) {
            return true;
        }
    }
    return false;
}

PixelRect LabelBox(PlotPoint centre, double width, double height) {
    return {centre.x - width / 2.0, centre.y - height / 2.0, width, height};
}

std::optional<PlotPoint> PlaceLabel(const std::vector<Polyline>& pixelLines, double width,
                                    double height, const PixelRect& area,
                                    const std::vector<PixelRect>& taken, const Polyline& obstacle) {
    // The pointers refer to elements of pixelLines, which stays unchanged during the call.
    std::vector<std::pair<double, const Polyline*>> byLength;
    for (const Polyline& line : pixelLines) {
        const double length = Length(line);
        // A label 40 pixels wide needs a line of at least 80 pixels.
        if (line.size() >= 2 && length >= kLineLengthPerLabelWidth * width) {
            byLength.emplace_back(length, &line);
        }
    }
    std::sort(byLength.begin(), byLength.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [length, line] : byLength) {
        for (const double place : kPlaces) {
            const PlotPoint centre = PointAlong(*line, length * place);
            const PixelRect box = LabelBox(centre, width, height);
            if (Inside(box, area) &&
                std::none_of(taken.begin(), taken.end(),
                             [&](const PixelRect& other) { return Overlap(box, other); }) &&
                !Crosses(obstacle, box)) {
                return centre;
            }
        }
    }
    return std::nullopt;
}

} // namespace gradijent
