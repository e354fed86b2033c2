#pragma once

#include "solver/iteration_history.hpp"
#include "solver/run.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace gradijent::web {

// The rectangle of the plane that the page's plot shows.
struct Region {
    double xMin = -1.0;
    double xMax = 1.0;
    double yMin = -1.0;
    double yMax = 1.0;
};

// Every finite point of the path with a margin of a tenth on each side, at least one
// unit (or a thousandth of the coordinates' size) wide, then grown about its centre to
// the proportion of the pixel area, so that the gradient steps keep their right angles.
Region RegionForPath(const std::vector<std::pair<double, double>>& path, double pixelWidth,
                     double pixelHeight);

// A polynomial text of the task evaluated as the solver evaluates it, at the
// (columns + 1) x (rows + 1) corners of a grid over the region, row by row from yMin
// up; NaN where the evaluation faults or a coordinate is beyond Single.
std::vector<double> SampleText(std::string_view text, const Region& region, int columns, int rows);

// The line under the plot: the solution or the last point, and the largest violation.
std::string SummaryLine(const IterationHistory& history, EndingReason reason);

} // namespace gradijent::web
