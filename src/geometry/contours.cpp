#include "geometry/contours.hpp"

#include "poly/arithmetic.hpp"
#include "poly/evaluate.hpp"
#include "poly/term_arrays.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>

namespace gradijent::geometry {

ValueGrid SampleGrid(const Rect& region, int columns, int rows,
                     const std::function<double(double x, double y)>& f) {
    ValueGrid grid;
    grid.region = region;
    grid.columns = std::max(columns, 1);
    grid.rows = std::max(rows, 1);
    grid.values.reserve(static_cast<std::size_t>(grid.columns + 1) * (grid.rows + 1));
    for (int j = 0; j <= grid.rows; ++j) {
        const double y = grid.Y(j);
        for (int i = 0; i <= grid.columns; ++i) {
            grid.values.push_back(f(grid.X(i), y));
        }
    }
    return grid;
}

ValueGrid SamplePolynomial(std::string_view text, const Rect& region, int columns, int rows) {
    constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
    constexpr double kLargestSingle = std::numeric_limits<float>::max();
    dNizKoef coefs;
    dNizEksp exps;
    try {
        BuildTermArrays(text, coefs, exps);
    } catch (const ArithmeticFault&) {
        return SampleGrid(region, columns, rows, [](double, double) { return kNoValue; });
    }
    return SampleGrid(region, columns, rows, [&](double x, double y) {
        if (!(std::fabs(x) <= kLargestSingle) || !(std::fabs(y) <= kLargestSingle)) {
            return kNoValue;
        }
        try {
            return static_cast<double>(EvaluatePolynomial(text, coefs, exps, static_cast<float>(x),
                                                          static_cast<float>(y)));
        } catch (const ArithmeticFault&) {
            return kNoValue;
        }
    });
}

ValueRange RangeOf(const ValueGrid& grid) {
    ValueRange range;
    for (const double v : grid.values) {
        if (!std::isfinite(v)) {
            continue;
        }
        if (!range.any) {
            range = {v, v, true};
        }
        range.low = std::min(range.low, v);
        range.high = std::max(range.high, v);
    }
    return range;
}

namespace {

// Every cell edge has a number of its own, so the two cells that share an edge find
// each other's segment there. Horizontal edges are even, vertical ones odd.
using EdgeId = std::int64_t;

struct ContourPiece {
    EdgeId from;
    EdgeId to;
    bool used = false;
};

class Marcher {
  public:
    Marcher(const ValueGrid& grid, double level) : grid_(grid), level_(level) {}

    void Run() {
        for (int j = 0; j < grid_.rows; ++j) {
            for (int i = 0; i < grid_.columns; ++i) {
                Cell(i, j);
            }
        }
    }

    std::vector<Polyline> Join();

  private:
    EdgeId Horizontal(int i, int j) const {
        return 2 * (static_cast<EdgeId>(j) * (grid_.columns + 1) + i);
    }
    EdgeId Vertical(int i, int j) const { return Horizontal(i, j) + 1; }

    bool Above(double v) const { return v > level_; }

    // The crossing of the level on the edge from corner (i0, j0) to (i1, j1).
    Point Crossing(int i0, int j0, int i1, int j1) const {
        const double v0 = grid_.At(i0, j0);
        const double v1 = grid_.At(i1, j1);
        const double t = (level_ - v0) / (v1 - v0);
        // As a weighted mean, so a crossing at a corner is that corner exactly.
        return {grid_.X(i0) * (1 - t) + grid_.X(i1) * t, grid_.Y(j0) * (1 - t) + grid_.Y(j1) * t};
    }

    void Cell(int i, int j);
    void Add(EdgeId a, EdgeId b) {
        segments_.push_back({a, b});
        ends_.emplace(a, segments_.size() - 1);
        ends_.emplace(b, segments_.size() - 1);
    }
    void Trace(std::size_t first, EdgeId start, Polyline& line);

    const ValueGrid& grid_;
    double level_;
    std::vector<ContourPiece> segments_;
    std::unordered_multimap<EdgeId, std::size_t> ends_;
    std::unordered_map<EdgeId, Point> points_;
};

void Marcher::Cell(int i, int j) {
    const double a = grid_.At(i, j);         // bottom left
    const double b = grid_.At(i + 1, j);     // bottom right
    const double c = grid_.At(i + 1, j + 1); // top right
    const double d = grid_.At(i, j + 1);     // top left
    if (std::isnan(a) || std::isnan(b) || std::isnan(c) || std::isnan(d)) {
        return;
    }
    const bool above[4] = {Above(a), Above(b), Above(c), Above(d)};
    // Edge k runs from corner k to corner k + 1: bottom, right, top, left.
    const EdgeId edges[4] = {Horizontal(i, j), Vertical(i + 1, j), Horizontal(i, j + 1),
                             Vertical(i, j)};
    const int corners[5][2] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}, {i, j}};
    int crossed[4];
    int count = 0;
    for (int k = 0; k < 4; ++k) {
        if (above[k] != above[(k + 1) % 4]) {
            crossed[count++] = k;
            if (points_.find(edges[k]) == points_.end()) {
                points_.emplace(edges[k], Crossing(corners[k][0], corners[k][1], corners[k + 1][0],
                                                   corners[k + 1][1]));
            }
        }
    }
    if (count == 2) {
        Add(edges[crossed[0]], edges[crossed[1]]);
    } else if (count == 4) {
        // A saddle: the value at the centre tells which pair of opposite corners is joined.
        const bool centreAbove = Above((a + b + c + d) / 4.0);
        if (centreAbove == above[0]) {
            // Corners 1 and 3 are cut off.
            Add(edges[0], edges[1]);
            Add(edges[2], edges[3]);
        } else {
            // Corners 0 and 2 are cut off.
            Add(edges[3], edges[0]);
            Add(edges[1], edges[2]);
        }
    }
}

// Follows segments from 'start', an end of segment 'first', appending crossing points.
void Marcher::Trace(std::size_t first, EdgeId start, Polyline& line) {
    std::size_t current = first;
    EdgeId at = start;
    line.push_back(points_.at(at));
    for (;;) {
        ContourPiece& s = segments_[current];
        s.used = true;
        at = (s.from == at) ? s.to : s.from;
        line.push_back(points_.at(at));
        std::size_t next = segments_.size();
        const auto [begin, end] = ends_.equal_range(at);
        for (auto it = begin; it != end; ++it) {
            if (!segments_[it->second].used) {
                next = it->second;
            }
        }
        if (next == segments_.size()) {
            return;
        }
        current = next;
    }
}

std::vector<Polyline> Marcher::Join() {
    std::vector<Polyline> lines;
    // Open lines first, from an end that only one segment touches (the grid's border or
    // a cell without values); what is left are closed loops.
    for (std::size_t k = 0; k < segments_.size(); ++k) {
        for (const EdgeId end : {segments_[k].from, segments_[k].to}) {
            if (!segments_[k].used && ends_.count(end) == 1) {
                lines.emplace_back();
                Trace(k, end, lines.back());
            }
        }
    }
    for (std::size_t k = 0; k < segments_.size(); ++k) {
        if (!segments_[k].used) {
            lines.emplace_back();
            Trace(k, segments_[k].from, lines.back());
        }
    }
    return lines;
}

} // namespace

std::vector<Polyline> ContourLines(const ValueGrid& grid, double level) {
    if (!grid.Complete()) {
        return {};
    }
    Marcher marcher(grid, level);
    marcher.Run();
    return marcher.Join();
}

} // namespace gradijent::geometry
