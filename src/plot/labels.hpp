#pragma once

#include <QPolygonF>
#include <QRectF>

#include <optional>
#include <vector>

namespace gradijent {

// Where to centre a label of the given size on one of a level's lines, all in pixels:
// the longest lines first, at the middle of the line and then at its quarters and
// eighths, the first place whose box lies inside the area, clear of every box taken and
// crossed by no obstacle (the path). None when the lines are too short for the label or
// no place is free.
std::optional<QPointF> PlaceLabel(const std::vector<QPolygonF>& pixelLines, double width,
                                  double height, const QRectF& area,
                                  const std::vector<QRectF>& taken, const QPolygonF& obstacle = {});

// Whether a polyline passes through the box (touching its edge counts).
bool Crosses(const QPolygonF& line, const QRectF& box);

// The box of a label of this size centred on a point.
QRectF LabelBox(QPointF centre, double width, double height);

} // namespace gradijent
