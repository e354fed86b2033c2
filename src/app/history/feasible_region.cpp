/*
 * Builds polygons that cover the part of the grid where every constraint value is at most zero.
 * Shader goes through the cells row by row: neighbouring cells that hold in all grids are merged
 * into one rectangle, and a cell that some constraint crosses is clipped by each such constraint
 * in turn. FeasiblePolygons first checks that the grids have the same shape, since Shader takes
 * the cell counts and coordinates from the first grid and reads the others with the same indices.
 */
#include "app/history/feasible_region.hpp"

#include <cmath>

namespace gradijent {

namespace {

enum class CellState { Whole, Empty, Crossed, Unknown };

// The four corner values of a cell: bottom left, bottom right, top right, top left.
struct Corners {
    double v[4];

    // Bilinear in the cell's own coordinates u, v in [0, 1]; exact for a linear g.
    double At(PlotPoint p) const {
        return v[0] * (1 - p.x) * (1 - p.y) + v[1] * p.x * (1 - p.y) + v[2] * p.x * p.y +
               v[3] * (1 - p.x) * p.y;
    }
};

Corners CornersOf(const ValueGrid& g, int i, int j) {
    return {{g.At(i, j), g.At(i + 1, j), g.At(i + 1, j + 1), g.At(i, j + 1)}};
}

CellState StateOf(const Corners& c) {
    int holding = 0;
    for (const double v : c.v) {
        // Tested before counting: NaN <= 0 is false, so a missing value would otherwise pass for a
        // corner where the constraint fails.
        if (std::isnan(v)) {
            return CellState::Unknown;
        }
        holding += v <= 0.0 ? 1 : 0;
    }
    return holding == 4 ? CellState::Whole : holding == 0 ? CellState::Empty : CellState::Crossed;
}

// One Sutherland-Hodgman pass: the part of the polygon where the constraint holds.
Polyline Clip(const Polyline& polygon, const Corners& g) {
    Polyline out;
    const std::size_t n = polygon.size();
    for (std::size_t k = 0; k < n; ++k) {
        const PlotPoint p = polygon[k];
        const PlotPoint q = polygon[(k + 1) % n];
        const double gp = g.At(p);
        const double gq = g.At(q);
        if (gp <= 0.0) {
            out.push_back(p);
        }
        if ((gp <= 0.0) != (gq <= 0.0)) {
            // Where the value reaches zero along the edge, taken as linear. The ends lie on
            // different sides, so the divisor is never zero; gp = -1 and gq = 3 give t = 0.25.
            const double t = gp / (gp - gq);
            out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
        }
    }
    return out;
}

class Shader {
  public:
    explicit Shader(const std::vector<ValueGrid>& grids) : grids_(grids), first_(grids.front()) {}

    std::vector<Polyline> Run() {
        for (int j = 0; j < first_.rows; ++j) {
            runStart_ = -1;
            for (int i = 0; i < first_.columns; ++i) {
                Cell(i, j);
            }
            EndRun(first_.columns, j);
        }
        return std::move(polygons_);
    }

  private:
    void Cell(int i, int j) {
        std::vector<Corners> crossing;
        for (const ValueGrid& g : grids_) {
            const Corners c = CornersOf(g, i, j);
            const CellState state = StateOf(c);
            // One constraint that fails or is unknown here rules the cell out whatever the others
            // say, and the run of whole cells ends before it.
            if (state == CellState::Empty || state == CellState::Unknown) {
                EndRun(i, j);
                return;
            }
            if (state == CellState::Crossed) {
                crossing.push_back(c);
            }
        }
        if (crossing.empty()) {
            if (runStart_ < 0) {
                runStart_ = i;
            }
            return;
        }
        EndRun(i, j);
        // The unit square in the cell's own coordinates, the ones Corners::At expects; plot
        // coordinates come only after all the clipping.
        Polyline polygon{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const Corners& c : crossing) {
            polygon = Clip(polygon, c);
        }
        // Constraints that each cross the cell may have no common part in it, leaving nothing with
        // an area.
        if (polygon.size() < 3) {
            return;
        }
        for (PlotPoint& p : polygon) {
            p = {first_.X(i) * (1 - p.x) + first_.X(i + 1) * p.x,
                 first_.Y(j) * (1 - p.y) + first_.Y(j + 1) * p.y};
        }
        polygons_.push_back(std::move(polygon));
    }

    // Closes a run of whole cells that ends before cell column i.
    void EndRun(int i, int j) {
        if (runStart_ < 0) {
            return;
        }
        const double x0 = first_.X(runStart_);
        const double x1 = first_.X(i);
        const double y0 = first_.Y(j);
        const double y1 = first_.Y(j + 1);
        // A run over columns 2 to 5 ends with i = 6 and gives one rectangle from X(2) to X(6)
        // instead of four.
        polygons_.push_back({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
        runStart_ = -1;
    }

    const std::vector<ValueGrid>& grids_;
    const ValueGrid& first_;
    int runStart_ = -1;
    std::vector<Polyline> polygons_;
};

} // namespace

std::vector<Polyline> FeasiblePolygons(const std::vector<ValueGrid>& constraints) {
    if (constraints.empty()) {
        return {};
    }
    for (const ValueGrid& g : constraints) {
        if (g.columns != constraints.front().columns || g.rows != constraints.front().rows ||
            g.values.size() != static_cast<std::size_t>(g.columns + 1) * (g.rows + 1) ||
            g.columns < 1 || g.rows < 1) {
            return {};
        }
    }
    return Shader(constraints).Run();
}

} // namespace gradijent
