/*
 * Gathers the shapes of a plot from polynomial texts and words the result line of a run. The
 * objective is sampled on a grid, whose value range chooses the levels to trace. Each present
 * constraint adds a boundary and a grid of its own, and whether all of them are linear decides how
 * the feasible region is formed at the end.
 */
#include "geometry/plot_scene.hpp"

#include "geometry/contours.hpp"
#include "geometry/feasible.hpp"
#include "geometry/nice_numbers.hpp"
#include "poly/numbers.hpp"
#include "poly/term_arrays.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace gradijent::geometry {

namespace {

constexpr double kPixelsPerCell = 6.0;
constexpr int kFewestCells = 8;
constexpr int kMostCells = 240;

// 600 pixels give 100 cells; 30 would give 5 and are raised to 8, 3000 would give 500 and are held
// at 240.
int CellsAlong(double pixels) {
    return std::clamp(static_cast<int>(std::lround(pixels / kPixelsPerCell)), kFewestCells,
                      kMostCells);
}

} // namespace

GridSize GridSizeFor(const Rect& area) {
    return {CellsAlong(area.width), CellsAlong(area.height)};
}

PlotScene BuildPlotScene(std::string_view objectiveText, std::span<const std::string> constraints,
                         const Rect& region, GridSize cells) {
    PlotScene scene;
    scene.region = region;

    const ValueGrid objective = SamplePolynomial(objectiveText, region, cells.columns, cells.rows);
    const ValueRange range = RangeOf(objective);
    if (range.any) {
        for (const double level : ContourLevels(range.low, range.high))
            scene.contours.push_back({level, ContourLines(objective, level)});
    }

    std::vector<HalfPlane> halfPlanes;
    std::vector<ValueGrid> grids;
    bool allLinear = true;
    for (std::size_t k = 0; k < constraints.size(); ++k) {
        const std::string& g = constraints[k];
        if (g.empty() || g == kAbsent)
            continue;
        ConstraintBoundary& boundary = scene.boundaries.emplace_back();
        // Numbered by position in the input, so the second constraint stays 2 when the first is
        // absent.
        boundary.number = static_cast<int>(k) + 1;
        // Linear constraints are sampled too: a single non-linear one sends the whole feasible
        // region through the grids, which must then hold them all.
        grids.push_back(SamplePolynomial(g, region, cells.columns, cells.rows));
        if (const std::optional<HalfPlane> h = LinearConstraint(g)) {
            halfPlanes.push_back(*h);
            // Without a segment in the region the boundary keeps its number but has no lines.
            if (const std::optional<Segment> segment = BoundarySegment(region, *h))
                boundary.lines.push_back(Polyline{segment->from, segment->to});
        } else {
            allLinear = false;
            boundary.lines = ContourLines(grids.back(), 0.0);
        }
    }
    // No grids means no constraints, and the feasible list stays empty rather than covering the
    // region.
    if (grids.empty())
        return scene;
    if (allLinear) {
        Polygon polygon = FeasiblePolygon(region, halfPlanes);
        if (!polygon.empty())
            scene.feasible.push_back(std::move(polygon));
    } else {
        scene.feasible = FeasiblePolygons(grids);
    }
    return scene;
}

std::string SolutionLine(const IterationHistory& history, EndingReason reason) {
    if (history.rows.empty())
        return {};
    const HistoryRow& last = history.rows.back();
    const char* what = reason == EndingReason::Converged ? "Rjesenje: " : "Zadnja tacka: ";
    // The brackets form a string first, since two character pointers cannot be added.
    return what + ("(X,Y)=" + NumberText(last.x) + " ; " + NumberText(last.y) + "   " +
                   ViolationSummary(history));
}

} // namespace gradijent::geometry
