#pragma once

#include "app/history/plot_point.hpp"
#include "app/history/value_grid.hpp"

#include <vector>

namespace gradijent {

// The lines where the grid's function equals the level, by marching squares with linear
// interpolation along the cell edges, joined into polylines (a closed one ends where it
// began). Cells with a corner without a value are left out.
std::vector<Polyline> ContourLines(const ValueGrid& grid, double level);

} // namespace gradijent
