/*
 * Finds where constraints of the form g <= 0 hold inside a rectangle, in two ways. Sampled
 * constraints go through FeasiblePolygons, which sorts each grid cell by its corner values, merges
 * whole cells along a row and clips the crossed ones. Linear constraints are read from their text
 * into half-planes, which cut the region's rectangle directly and also give their boundary lines
 * as segments. Both ways share one clipping pass, which takes any callable g, and both count g = 0
 * as holding.
 */
#include "geometry/feasible.hpp"

#include "poly/arithmetic.hpp"
#include "poly/term_arrays.hpp"

#include <cmath>

namespace gradijent::geometry {

namespace {

enum class CellState { Whole, Empty, Crossed, Unknown };

// The four corner values of a cell: bottom left, bottom right, top right, top left.
struct Corners {
    double v[4];

    // Bilinear in the cell's own coordinates u, v in [0, 1]; exact for a linear g.
    double At(Point p) const {
        const double u = p.x;
        const double w = p.y;
        return v[0] * (1 - u) * (1 - w) + v[1] * u * (1 - w) + v[2] * u * w + v[3] * (1 - u) * w;
    }
};

// The order, counter-clockwise from the bottom left, has to match the weights in Corners::At and
// the unit square that Shader::Cell clips.
Corners CornersOf(const ValueGrid& g, int i, int j) {
    return {{g.At(i, j), g.At(i + 1, j), g.At(i + 1, j + 1), g.At(i, j + 1)}};
}

CellState StateOf(const Corners& c) {
    int holding = 0;
    for (const double v : c.v) {
        // NaN <= 0 is false, so without this test a corner without a value would pass for one
        // where the constraint fails.
        if (std::isnan(v)) {
            return CellState::Unknown;
        }
        holding += v <= 0.0 ? 1 : 0;
    }
    return holding == 4 ? CellState::Whole : holding == 0 ? CellState::Empty : CellState::Crossed;
}

// One Sutherland-Hodgman pass: the part of the polygon where g <= 0, for a g that is
// linear along each edge.
template <class G> Polygon Clip(const Polygon& polygon, const G& g) {
    Polygon out;
    const std::size_t n = polygon.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Point p = polygon[k];
        const Point q = polygon[(k + 1) % n];
        const double gp = g(p);
        const double gq = g(q);
        if (gp <= 0.0) {
            out.push_back(p);
        }
        // Exactly one end holds here, so gp - gq cannot be zero. With gp = -1 and gq = 3, t is
        // 0.25, a quarter of the way from p to q.
        if ((gp <= 0.0) != (gq <= 0.0)) {
            const double t = gp / (gp - gq);
            out.push_back(p + (q - p) * t);
        }
    }
    return out;
}

// Walks the cells row by row, keeping in runStart_ the column where the current run of whole cells
// began, or -1 when none is open. It refers to the caller's grids, which must be non-empty and
// outlive it, and Run moves the result out, so it serves one call.
class Shader {
  public:
    explicit Shader(const std::vector<ValueGrid>& grids) : grids_(grids), first_(grids.front()) {}

    std::vector<Polygon> Run() {
        for (int j = 0; j < first_.rows; ++j) {
            runStart_ = -1;
            for (int i = 0; i < first_.columns; ++i) {
                Cell(i, j);
            }
            // A run that reaches the right border meets no further cell to close it.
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
            // One failing constraint empties the cell whatever the others say, so the open run
            // ends before it and the remaining grids need no look.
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
        // The run is closed before this cell is clipped: with columns 2 to 4 whole and 5 crossed,
        // the rectangle spans X(2) to X(5).
        EndRun(i, j);
        Polygon polygon{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // Clipping happens in the cell's own coordinates, where g is the bilinear blend of its
        // corners; constraints that hold at all four corners cut nothing and were not collected.
        for (const Corners& c : crossing) {
            polygon = Clip(polygon, [&c](Point p) { return c.At(p); });
        }
        if (polygon.size() < 3) {
            return;
        }
        for (Point& p : polygon) {
            // A weighted mean maps 0 and 1 exactly to the grid lines, so clipped cells meet the
            // neighbouring rectangles without gaps.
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
        polygons_.push_back(Polygon{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
        runStart_ = -1;
    }

    const std::vector<ValueGrid>& grids_;
    const ValueGrid& first_;
    int runStart_ = -1;
    std::vector<Polygon> polygons_;
};

// The corners of a region of the plane, counter-clockwise with Y upwards.
Polygon CornersOf(const Rect& region) {
    return Polygon{{region.left, region.top},
                   {region.Right(), region.top},
                   {region.Right(), region.Bottom()},
                   {region.left, region.Bottom()}};
}

// The variable part of one term: which letter, and whether its power is the first. A
// term with a product or a higher power is not linear.
struct TermShape {
    bool linear = true;
    char letter = 0; // 'X', 'Y' or 0 for a number
};

TermShape ShapeOf(std::string_view term) {
    TermShape shape;
    for (std::size_t i = 0; i < term.size(); ++i) {
        // Clearing this bit turns a lower-case letter into its capital, so x and X count alike.
        const char c = static_cast<char>(term[i] & ~0x20);
        if (c != 'X' && c != 'Y')
            continue;
        if (shape.letter != 0)
            return {false, 0};
        shape.letter = c;
        if (i + 1 < term.size() && term[i + 1] == '^') {
            std::size_t end = i + 2;
            while (end < term.size() && IsDigitChar(term[end]))
                ++end;
            std::string_view power = term.substr(i + 2, end - i - 2);
            // Leading zeros do not matter: "X^01" is linear, while "X^0" keeps its last zero and
            // is refused, as is a missing power.
            while (power.size() > 1 && power.front() == '0')
                power.remove_prefix(1);
            if (power != "1")
                return {false, 0};
            i = end - 1;
        }
    }
    return shape;
}

} // namespace

std::vector<Polygon> FeasiblePolygons(const std::vector<ValueGrid>& constraints) {
    if (constraints.empty()) {
        return {};
    }
    // Cell indexes every grid with the first one's i and j, so unequal counts would read wrong or
    // missing corners. Coordinates are taken from the first grid alone.
    for (const ValueGrid& g : constraints) {
        if (g.columns != constraints.front().columns || g.rows != constraints.front().rows ||
            !g.Complete()) {
            return {};
        }
    }
    return Shader(constraints).Run();
}

std::optional<HalfPlane> LinearConstraint(std::string_view g) {
    if (g.empty() || g == kAbsent)
        return std::nullopt;
    dNizKoef coefs;
    dNizEksp exps;
    try {
        BuildTermArrays(g, coefs, exps);
    } catch (const ArithmeticFault&) {
        return std::nullopt;
    }
    HalfPlane plane;
    std::size_t term = 0;
    std::size_t start = 0;
    // Running to g.size() inclusive closes the last term too; starting at 1 keeps the first one
    // from being empty.
    for (std::size_t i = 1; i <= g.size(); ++i) {
        if (i < g.size() && !IsTermBoundary(g, i))
            continue;
        const TermShape shape = ShapeOf(g.substr(start, i - start));
        if (!shape.linear || term >= coefs.size())
            return std::nullopt;
        double& coefficient = shape.letter == 'X'   ? plane.a
                              : shape.letter == 'Y' ? plane.b
                                                    : plane.c;
        // The k-th term of the text takes the k-th coefficient, and like terms add up:
        // coefficients 1 and 2, both on X, give a = 3.
        coefficient += coefs[term];
        ++term;
        start = i;
    }
    // Coefficients left over mean that the two readings of the text disagree, so no half-plane is
    // given.
    if (term != coefs.size())
        return std::nullopt;
    return plane;
}

Polygon FeasiblePolygon(const Rect& region, const std::vector<HalfPlane>& constraints) {
    Polygon polygon = CornersOf(region);
    for (const HalfPlane& h : constraints) {
        polygon = Clip(polygon, [&h](Point p) { return h.a * p.x + h.b * p.y + h.c; });
        // Fewer than three corners enclose no area, and further clipping could not bring any back.
        if (polygon.size() < 3)
            return {};
    }
    return polygon;
}

std::optional<Segment> BoundarySegment(const Rect& region, const HalfPlane& constraint) {
    if (constraint.a == 0.0 && constraint.b == 0.0)
        return std::nullopt;
    // The crossings of the line with the rectangle's edges, in the order found.
    const Polygon corners = CornersOf(region);
    Polyline crossings;
    const auto g = [&constraint](Point p) {
        return constraint.a * p.x + constraint.b * p.y + constraint.c;
    };
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const Point p = corners[k];
        const Point q = corners[(k + 1) % corners.size()];
        const double gp = g(p);
        const double gq = g(q);
        // A corner on the line is recorded only as the start of its edge; the gq test below keeps
        // the edge that ends there from adding it again. For X - Y = 0 over the unit square this
        // gives just (0, 0) and (1, 1).
        if (gp == 0.0)
            crossings.push_back(p);
        else if ((gp < 0.0) != (gq < 0.0) && gq != 0.0)
            crossings.push_back(p + (q - p) * (gp / (gp - gq)));
    }
    if (crossings.size() < 2)
        return std::nullopt;
    // A line along an edge meets all of its corners; the first and the farthest span it.
    Segment segment{crossings.front(), crossings[1]};
    for (const Point p : crossings) {
        if (Distance(crossings.front(), p) > segment.Length())
            segment.to = p;
    }
    return segment;
}

} // namespace gradijent::geometry
