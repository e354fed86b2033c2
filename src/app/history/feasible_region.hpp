#pragma once

#include "app/history/plot_point.hpp"
#include "app/history/value_grid.hpp"

#include <vector>

namespace gradijent {

// The part of the grids' region where every constraint holds (each grid holds a g, and
// g <= 0 holds), as counter-clockwise polygons that together cover it without overlap:
// whole rows of feasible cells as one rectangle each, and the cells that a boundary
// crosses clipped along it. Exact for a linear g; cells where a g has no value are left
// out. All grids must share one region and one number of cells. Without constraints there
// is nothing to set apart, and no polygon.
std::vector<Polyline> FeasiblePolygons(const std::vector<ValueGrid>& constraints);

} // namespace gradijent
