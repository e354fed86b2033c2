#pragma once

#include "app/history/plot_region.hpp"

#include <functional>
#include <string_view>
#include <vector>

namespace gradijent {

// Values of a function at the corners of a grid of cells over a region; NaN where the
// function has no value (beyond the range of Single).
struct ValueGrid {
    PlotRegion region;
    int columns = 0;            // cells along X
    int rows = 0;               // cells along Y
    std::vector<double> values; // (columns + 1) * (rows + 1), row by row from yMin up

    double X(int i) const { return region.xMin + region.Width() * i / columns; }
    double Y(int j) const { return region.yMin + region.Height() * j / rows; }
    double At(int i, int j) const {
        return values[static_cast<std::size_t>(j) * (columns + 1) + i];
    }
};

ValueGrid SampleGrid(const PlotRegion& region, int columns, int rows,
                     const std::function<double(double x, double y)>& f);

// A polynomial text of the task (the objective or a constraint's g) evaluated as the
// solver evaluates it, in Single; points where that faults are left without a value.
ValueGrid SamplePolynomial(std::string_view text, const PlotRegion& region, int columns, int rows);

struct ValueRange {
    double low = 0.0;
    double high = 0.0;
    bool any = false;
};

// The smallest and the largest value of the grid that it has.
ValueRange RangeOf(const ValueGrid& grid);

} // namespace gradijent
