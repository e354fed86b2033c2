#pragma once

#include "geometry/shapes.hpp"

#include <optional>
#include <vector>

namespace gradijent::geometry {

// Where to centre a label of the given size on one of a level's lines, all in pixels:
// the longest lines first, at the middle of the line and then at its quarters and
// eighths, the first place whose box lies inside the area, clear of every box taken and
// crossed by no obstacle (the path). None when the lines are too short for the label or
// no place is free.
std::optional<Point> PlaceLabel(const std::vector<Polyline>& pixelLines, double width,
                                double height, const Rect& area, const std::vector<Rect>& taken,
                                const Polyline& obstacle = {});

// Whether a polyline passes through the box (touching its edge counts).
bool Crosses(const Polyline& line, const Rect& box);

// The box of a label of this size centred on a point.
Rect LabelBox(Point centre, double width, double height);

} // namespace gradijent::geometry
