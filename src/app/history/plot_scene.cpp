/*
 * Turns a run's polynomial texts into drawable geometry for one region of the plane. Each text is
 * sampled on a grid, and lines are then traced through the sampled values: several levels for the
 * objective, the zero level for a constraint. The constraint grids are kept until the end, because
 * the feasible polygons need all of them together. The path is extracted separately, as it does
 * not depend on the region.
 */
#include "app/history/plot_scene.hpp"

#include "app/history/contour_levels.hpp"
#include "app/history/contour_lines.hpp"
#include "app/history/feasible_region.hpp"
#include "app/history/value_grid.hpp"
#include "poly/term_arrays.hpp"

#include <algorithm>
#include <cmath>

namespace gradijent {

namespace {
constexpr double kPixelsPerCell = 6.0;
constexpr int kFewestCells = 8;
constexpr int kMostCells = 240;

// 600 pixels give 100 cells; 30 pixels would give 5 and are raised to 8, and 1440 pixels or more
// stay at 240, which bounds the sampling work.
int CellsAlong(double pixels) {
    return std::clamp(static_cast<int>(std::lround(pixels / kPixelsPerCell)), kFewestCells,
                      kMostCells);
}
} // namespace

GridSize GridSizeFor(const PixelRect& area) {
    return {CellsAlong(area.width), CellsAlong(area.height)};
}

PlotScene BuildPlotScene(const IterationHistory& history, const PlotRegion& region,
                         GridSize cells) {
    PlotScene scene;
    scene.region = region;

    const ValueGrid objective =
        SamplePolynomial(history.objectiveText, region, cells.columns, cells.rows);
    const ValueRange range = RangeOf(objective);
    // Without a single finite sample there is no range to choose levels from, so the contours stay
    // empty.
    if (range.any) {
        for (const double level : ContourLevels(range.low, range.high)) {
            scene.contours.push_back({level, ContourLines(objective, level)});
        }
    }

    std::vector<ValueGrid> constraints;
    for (std::size_t k = 0; k < history.constraintTexts.size(); ++k) {
        const std::string& g = history.constraintTexts[k];
        if (g.empty() || g == kAbsent) {
            continue;
        }
        constraints.push_back(SamplePolynomial(g, region, cells.columns, cells.rows));
        // The number comes from the slot, not from the count of boundaries: with slot 0 absent,
        // the constraint in slot 1 is still number 2.
        scene.boundaries.push_back(
            {static_cast<int>(k) + 1, ContourLines(constraints.back(), 0.0)});
    }
    scene.feasible = FeasiblePolygons(constraints);
    return scene;
}

std::vector<PlotPoint> PathOf(const IterationHistory& history) {
    std::vector<PlotPoint> path;
    path.reserve(history.rows.size());
    for (const HistoryRow& row : history.rows) {
        path.push_back({row.x, row.y});
    }
    return path;
}

} // namespace gradijent
