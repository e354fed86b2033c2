#pragma once

#include "geometry/shapes.hpp"

#include <functional>
#include <string_view>
#include <vector>

namespace gradijent::geometry {

// Values of a function at the corners of a grid of cells over a region of the plane
// (left the smallest X, top the smallest Y); NaN where the function has no value
// (beyond the range of Single).
struct ValueGrid {
    Rect region;
    int columns = 0;            // cells along X
    int rows = 0;               // cells along Y
    std::vector<double> values; // (columns + 1) * (rows + 1), row by row from the least Y up

    double X(int i) const { return region.left + region.width * i / columns; }
    double Y(int j) const { return region.top + region.height * j / rows; }
    double At(int i, int j) const {
        return values[static_cast<std::size_t>(j) * (columns + 1) + i];
    }
    bool Complete() const {
        return columns >= 1 && rows >= 1 &&
               values.size() == static_cast<std::size_t>(columns + 1) * (rows + 1);
    }
};

ValueGrid SampleGrid(const Rect& region, int columns, int rows,
                     const std::function<double(double x, double y)>& f);

// A polynomial text of the task (the objective or a constraint's g) evaluated as the
// solver evaluates it, in Single; points where that faults are left without a value.
ValueGrid SamplePolynomial(std::string_view text, const Rect& region, int columns, int rows);

struct ValueRange {
    double low = 0.0;
    double high = 0.0;
    bool any = false;
};

// The smallest and the largest value of the grid that it has.
ValueRange RangeOf(const ValueGrid& grid);

// The lines where the grid's function equals the level, by marching squares with linear
// interpolation along the cell edges, joined into polylines (a closed one ends where it
// began). Cells with a corner without a value are left out.
std::vector<Polyline> ContourLines(const ValueGrid& grid, double level);

} // namespace gradijent::geometry
