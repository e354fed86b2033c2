#pragma once

#include "geometry/contours.hpp"
#include "geometry/shapes.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace gradijent::geometry {

// A linear constraint a*X + b*Y + c <= 0.
struct HalfPlane {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
};

// The constraint g <= 0 as a half-plane when g is linear (every term a number, X or Y to
// the first power), with the coefficients the solver reads; none otherwise.
std::optional<HalfPlane> LinearConstraint(std::string_view g);

// The part of the region where every half-plane holds, exactly: the region's rectangle
// clipped by each half-plane in turn, counter-clockwise. Empty when nothing holds.
Polygon FeasiblePolygon(const Rect& region, const std::vector<HalfPlane>& constraints);

// The boundary a*X + b*Y + c = 0 inside the region, as a segment; none when the line
// misses the region or the constraint has no line (a = b = 0).
std::optional<Segment> BoundarySegment(const Rect& region, const HalfPlane& constraint);

// The part of the grids' region where every constraint holds (each grid holds a g, and
// g <= 0 holds), as counter-clockwise polygons that together cover it without overlap:
// whole rows of feasible cells as one rectangle each, and the cells that a boundary
// crosses clipped along it. For constraints that are not all linear; exact for a linear g
// within each cell. Cells where a g has no value are left out. All grids must share one
// region and one number of cells. Without constraints there is nothing to set apart, and
// no polygon.
std::vector<Polygon> FeasiblePolygons(const std::vector<ValueGrid>& constraints);

} // namespace gradijent::geometry
