/*
 * Finds the exact minimum or maximum of a quadratic in two variables over linear constraints, by
 * comparing a short list of points instead of iterating. The texts are first read into
 * coefficients, and a maximum is then negated, so that the helpers below only ever minimise.
 * Candidates are the stationary point or line, the lowest point along each constraint line, and
 * the corners of the region. The order of the checks matters: the region is shown to be non-empty,
 * then the objective to be bounded, and only then are values compared, since the best candidate
 * means nothing if G falls without limit.
 */
#include "analysis/explain/reference_optimum.hpp"

#include "poly/arithmetic.hpp"
#include "poly/term_arrays.hpp"
#include "solver/input_check.hpp"
#include "solver/intake.hpp"
#include "solver/working_task.hpp"

#include <algorithm>
#include <cmath>

namespace gradijent {

namespace {

// A derived quantity (a determinant, a curvature, a slope) whose size is below
// this share of the sizes it was formed from counts as 0: the inputs are Single
// and the extended type carries at least 64 bits, so real cancellation ends far
// below it and genuine values of Single data stay far above it.
const Extended kZero = Extended(1) / 1000000000000000LL;

struct Vec {
    Extended x = 0;
    Extended y = 0;
};

Extended Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
Extended Cross(Vec a, Vec b) {
    return a.x * b.y - a.y * b.x;
}
Extended Norm1(Vec a) {
    return AbsExt(a.x) + AbsExt(a.y);
}
Vec Plus(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec Times(Vec a, Extended s) {
    return {a.x * s, a.y * s};
}
// The comparison is <= and not <, so that a quantity formed from nothing but zeros (0 against
// scale 0) still counts as zero.
bool IsZero(Extended v, Extended scale) {
    return AbsExt(v) <= kZero * scale;
}

bool Meets(const LinearConstraint& g, Vec p) {
    return ConstraintAt(g, p.x, p.y) <= kFeasibleTolerance * ConstraintScale(g, p.x, p.y);
}

bool Feasible(const std::vector<LinearConstraint>& constraints, Vec p) {
    return std::all_of(constraints.begin(), constraints.end(),
                       [&](const LinearConstraint& g) { return Meets(g, p); });
}

// The tolerance grows with the size of the points; the 1 keeps it from shrinking to nothing near
// the origin.
bool SamePoint(Vec p, Vec q) {
    return Norm1(Plus(p, Times(q, -1))) <= kFeasibleTolerance * (1 + Norm1(p) + Norm1(q));
}

// G = g0 + g.p + p'Hp/2, to be minimised: the objective itself for min, its
// negation for max.
struct Problem {
    Extended hxx = 0, hxy = 0, hyy = 0;
    Vec g;
    Extended g0 = 0;
    // Sum of the sizes of hxx, hxy and hyy, the yardstick for every curvature test; it is 0
    // exactly when G has no quadratic part.
    Extended hScale = 0;
    std::vector<LinearConstraint> constraints; // those with a != 0 or b != 0
};

Vec HTimes(const Problem& p, Vec d) {
    return {p.hxx * d.x + p.hxy * d.y, p.hxy * d.x + p.hyy * d.y};
}
Extended Curvature(const Problem& p, Vec d) {
    return Dot(d, HTimes(p, d));
}
// Directions are not normalised here. Curvature grows with the square of the length of d, and so
// does this scale, which makes the outcome of a test independent of that length.
Extended CurvatureScale(const Problem& p, Vec d) {
    return p.hScale * Norm1(d) * Norm1(d);
}
Extended Value(const Problem& p, Vec at) {
    return p.g0 + Dot(p.g, at) + Curvature(p, at) / 2;
}
Vec Gradient(const Problem& p, Vec at) {
    return Plus(HTimes(p, at), p.g);
}

struct Candidate {
    Vec p;
    bool segment = false;
};

// The feasible part of the line p0 + t d; the point of it nearest to t = 0,
// and whether the part is longer than a point.
std::optional<Candidate> OnLine(const std::vector<LinearConstraint>& constraints, Vec p0, Vec d) {
    // The flags tell whether t is limited on that side at all; while a flag is false, its lo or hi
    // is just a placeholder 0.
    bool hasLo = false, hasHi = false;
    Extended lo = 0, hi = 0;
    for (const LinearConstraint& g : constraints) {
        const Extended v = ConstraintAt(g, p0.x, p0.y);
        const Extended slope = g.a * d.x + g.b * d.y;
        // The line runs parallel to this constraint, so g has the same value for every t and one
        // test at p0 decides for the whole line.
        if (IsZero(slope, AbsExt(g.a * d.x) + AbsExt(g.b * d.y))) {
            if (!Meets(g, p0)) {
                return std::nullopt;
            }
            continue;
        }
        // Along the line g is v + slope * t, which must stay <= 0. With v = -6, a slope of 2 gives
        // the upper limit t <= 3, and a slope of -2 the lower limit t >= -3.
        const Extended bound = -v / slope;
        if (slope > 0) {
            hi = hasHi ? std::min(hi, bound) : bound;
            hasHi = true;
        } else {
            lo = hasLo ? std::max(lo, bound) : bound;
            hasLo = true;
        }
    }
    // The tolerance for points, converted into units of t by dividing by the length of d. Limits
    // that cross by no more than this are taken as one point, halfway between them.
    const Extended room = kFeasibleTolerance * (1 + Norm1(p0)) / Norm1(d);
    Extended t = 0;
    if (hasLo && hasHi && lo > hi) {
        if (lo - hi > room) {
            return std::nullopt;
        }
        t = (lo + hi) / 2;
    } else if (hasLo && t < lo) {
        t = lo;
    } else if (hasHi && t > hi) {
        t = hi;
    }
    // A side without a limit makes the part a ray, which counts as a segment too.
    Candidate c{Plus(p0, Times(d, t)), !(hasLo && hasHi && hi - lo <= room)};
    if (!Feasible(constraints, c.p)) {
        return std::nullopt;
    }
    return c;
}

// Directions sorted by their angle, without trigonometry.
int HalfPlane(Vec v) {
    // 0 for angles from 0 up to but not including 180 degrees, 1 for the rest.
    return (v.y > 0 || (v.y == 0 && v.x > 0)) ? 0 : 1;
}
bool AngleLess(Vec u, Vec v) {
    const int hu = HalfPlane(u), hv = HalfPlane(v);
    // The sign of Cross gives the order only for directions less than 180 degrees apart, so the
    // half planes have to be compared first.
    return hu != hv ? hu < hv : Cross(u, v) > 0;
}

bool InCone(const Problem& p, Vec d) {
    for (const LinearConstraint& g : p.constraints) {
        const Extended s = g.a * d.x + g.b * d.y;
        if (s > kZero * (AbsExt(g.a * d.x) + AbsExt(g.b * d.y))) {
            return false;
        }
    }
    return true;
}

// The recession cone {d : a d.x + b d.y <= 0 for every constraint} as its
// rays and wedges; the wedges' borders lie among the constraints' directions
// and the axes, so no wedge is wider than a right angle.
struct Cone {
    std::vector<Vec> rays;
    // Each pair holds two neighbouring directions, the second following the first
    // counter-clockwise.
    std::vector<std::pair<Vec, Vec>> wedges;
};

Cone RecessionCone(const Problem& p) {
    std::vector<Vec> dirs{{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (const LinearConstraint& g : p.constraints) {
        dirs.push_back({-g.b, g.a});
        dirs.push_back({g.b, -g.a});
    }
    std::sort(dirs.begin(), dirs.end(), AngleLess);
    std::vector<Vec> unique;
    for (const Vec& d : dirs) {
        // Drops a direction that differs from the last one only in length: (2,0) after (1,0) goes.
        // Opposite directions also have a zero Cross, but a negative Dot, and are kept.
        if (unique.empty() || Cross(unique.back(), d) != 0 || Dot(unique.back(), d) <= 0) {
            unique.push_back(d);
        }
    }
    if (unique.size() > 1 && Cross(unique.back(), unique.front()) == 0 &&
        Dot(unique.back(), unique.front()) > 0) {
        unique.pop_back();
    }
    Cone cone;
    for (std::size_t i = 0; i < unique.size(); ++i) {
        const Vec r1 = unique[i];
        const Vec r2 = unique[(i + 1) % unique.size()];
        if (InCone(p, r1)) {
            cone.rays.push_back(r1);
        }
        // A constraint changes sign only across its own directions, which are all borders, so one
        // inner direction decides for the whole wedge. The sum r1 + r2 is such a direction and
        // cannot cancel to 0, because the borders are at most a right angle apart.
        if (InCone(p, Plus(r1, r2))) {
            cone.wedges.push_back({r1, r2});
        }
    }
    return cone;
}

bool NegativeCurvature(const Problem& p, const Cone& cone) {
    for (const Vec& r : cone.rays) {
        if (Curvature(p, r) < -kZero * CurvatureScale(p, r)) {
            return true;
        }
    }
    for (const auto& [r1, r2] : cone.wedges) {
        // Inside the wedge the form is l^2 q11 + 2 l m q12 + m^2 q22 with l, m >= 0.
        const Extended q11 = Curvature(p, r1), q22 = Curvature(p, r2);
        const Extended q12 = Dot(r1, HTimes(p, r2));
        const Extended s12 = p.hScale * Norm1(r1) * Norm1(r2);
        // The borders were found non-negative above, so the form can only go negative inside,
        // through a mixed term that outweighs both squares. With q11 = q22 = 1 and q12 = -2, l = m
        // = 1 gives 1 - 4 + 1 = -2.
        if (q12 < -kZero * s12 && q12 * q12 - q11 * q22 > kZero * (q12 * q12 + AbsExt(q11 * q22))) {
            return true;
        }
    }
    return false;
}

// Whether the linear function w.x + k falls below 0 somewhere in the region.
bool FallsBelowZero(Vec w, Extended k, const Cone& cone, const std::vector<Vec>& anchors) {
    // The region consists of the mixtures of its anchors plus the directions of the cone. A linear
    // function therefore either falls forever along a ray or has its lowest value at an anchor,
    // and no other points need a look.
    for (const Vec& r : cone.rays) {
        if (Dot(w, r) < -kZero * Norm1(w) * Norm1(r)) {
            return true;
        }
    }
    for (const Vec& a : anchors) {
        const Extended v = Dot(w, a) + k;
        if (v < -kFeasibleTolerance * (1 + Norm1(w) * Norm1(a) + AbsExt(k))) {
            return true;
        }
    }
    return false;
}

// Along a ray x + t d of the region G = G(x) + t (grad G(x).d) + t^2 d'Hd/2; with
// no direction of negative curvature only the flat directions can go down.
bool Unbounded(const Problem& p, const Cone& cone, const std::vector<Vec>& anchors,
               const std::optional<Vec>& nullDirection) {
    if (NegativeCurvature(p, cone)) {
        return true;
    }
    std::vector<Vec> flat;
    for (const Vec& r : cone.rays) {
        if (IsZero(Curvature(p, r), CurvatureScale(p, r))) {
            flat.push_back(r);
        }
    }
    // A direction of zero curvature can lie strictly inside a wedge, where no ray represents it.
    // Without negative curvature that happens only for a singular H, and then it is this
    // direction; both signs are tried because the cone may hold just one of them.
    if (nullDirection) {
        for (const Vec& n : {*nullDirection, Times(*nullDirection, -1)}) {
            if (InCone(p, n)) {
                flat.push_back(n);
            }
        }
    }
    for (const Vec& d : flat) {
        // The slope along d at a point x is (Hx + g).d, which equals w.x + k because H is
        // symmetric. G drops without limit if that is negative anywhere in the region.
        const Vec w = HTimes(p, d);
        const Extended k = Dot(p.g, d);
        // With w = 0 the slope is k at every point, so its sign alone decides.
        if (IsZero(Norm1(w), p.hScale * Norm1(d))) {
            if (k < -kZero * Norm1(p.g) * Norm1(d)) {
                return true;
            }
        } else if (FallsBelowZero(w, k, cone, anchors)) {
            return true;
        }
    }
    return false;
}

std::optional<QuadraticObjective> FromTermArrays(std::string_view text, const dNizKoef& coefs,
                                                 const dNizEksp& exps) {
    if (text.empty()) {
        return std::nullopt;
    }
    QuadraticObjective f;
    std::size_t t = 0, e = 0, start = 0;
    // Starting at 1 avoids cutting an empty term at the front, and running on to text.size()
    // closes the last term, which has no boundary after it.
    for (std::size_t i = 1; i <= text.size(); ++i) {
        if (i < text.size() && !IsTermBoundary(text, i)) {
            continue;
        }
        const std::string_view term = text.substr(start, i - start);
        start = i;
        std::string letters;
        for (const char c : term) {
            if (IsVariableLetter(c)) {
                // Clearing this bit turns an ASCII letter into its capital.
                letters += static_cast<char>(c & ~0x20);
            }
        }
        if (t >= coefs.size()) {
            return std::nullopt;
        }
        const Extended a = coefs[t++];
        if (letters.empty()) {
            f.c0 += a;
            // A constant takes up a place among the exponents as well; without this step, later
            // terms would read the exponent of a neighbour.
            ++e;
        } else if (letters.size() == 1) {
            // A missing exponent becomes -1, which the next test refuses.
            const int d = e < exps.size() ? exps[e] : -1;
            ++e;
            if (d != 1 && d != 2) {
                return std::nullopt;
            }
            Extended& slot = letters[0] == 'X' ? (d == 1 ? f.cx : f.cxx) : (d == 1 ? f.cy : f.cyy);
            slot += a;
        } else if (letters == "XY" || letters == "YX") {
            f.cxy += a;
            e += 2;
        } else {
            return std::nullopt;
        }
    }
    return f;
}

std::optional<LinearConstraint> LinearFrom(const std::optional<QuadraticObjective>& q, int number) {
    // The test sees combined coefficients, so square terms that cancel out exactly do not make a
    // constraint nonlinear.
    if (!q || q->cxx != 0 || q->cyy != 0 || q->cxy != 0) {
        return std::nullopt;
    }
    return LinearConstraint{number, q->cx, q->cy, q->c0};
}

} // namespace

Extended ObjectiveAt(const QuadraticObjective& f, Extended x, Extended y) {
    return f.c0 + f.cx * x + f.cy * y + f.cxx * x * x + f.cyy * y * y + f.cxy * x * y;
}

Extended ConstraintAt(const LinearConstraint& g, Extended x, Extended y) {
    return g.a * x + g.b * y + g.c;
}

Extended ConstraintScale(const LinearConstraint& g, Extended x, Extended y) {
    return 1 + AbsExt(g.a * x) + AbsExt(g.b * y) + AbsExt(g.c);
}

Extended SquareRoot(Extended value) {
    // Written as a negation so that NaN ends here too, along with zero and negative values.
    if (!(value > 0)) {
        return 0;
    }
    const float seed = static_cast<float>(value);
    if (!(seed > 0.0f)) {
        return 0; // below the smallest Single: nothing any text can show
    }
    // A value beyond the range of Single makes the seed infinite, and Newton's method could not
    // start from that, so a finite large number takes its place.
    Extended y = std::isfinite(seed) ? static_cast<Extended>(std::sqrt(seed))
                                     : Extended(18000000000000000000ULL);
    // Rounding can make the last digit swing between two neighbours, in which case next == y never
    // comes true; the limit ends the loop then.
    for (int i = 0; i < 200; ++i) {
        const Extended next = (y + value / y) / 2;
        if (next == y) {
            break;
        }
        y = next;
    }
    return y;
}

std::optional<QuadraticObjective> ReadQuadratic(std::string_view text) {
    dNizKoef coefs;
    dNizEksp exps;
    BuildTermArrays(text, coefs, exps);
    return FromTermArrays(text, coefs, exps);
}

std::optional<LinearConstraint> ReadLinearConstraint(std::string_view g, int number) {
    return LinearFrom(ReadQuadratic(g), number);
}

std::optional<ReferenceTask> ReadReferenceTask(const Task& typed) {
    // The intake works on a copy, so the caller's texts stay as typed; the stored lines are taken
    // from this copy.
    Task copy = typed;
    if (TakeInTask(copy)) {
        return std::nullopt;
    }
    WorkingTask task;
    try {
        FillWorkingTask(copy, task);
    } catch (const ArithmeticFault&) {
        return std::nullopt; // a number beyond Single: the solve faults in its intake
    }
    ReferenceTask reference;
    reference.maximize = copy.maximize;
    const auto objective =
        FromTermArrays(task.ObjectiveText, task.ObjectiveCoefs, task.ObjectiveExps);
    if (!objective) {
        return std::nullopt;
    }
    reference.objective = *objective;
    for (std::size_t k = 0; k < 4; ++k) {
        if (task.ConstraintText[k] == kAbsent) {
            continue;
        }
        // The number follows the place and not the count of constraints present: with places 1 and
        // 3 filled, the numbers are 1 and 3.
        const int number = static_cast<int>(k) + 1;
        const auto g = LinearFrom(
            FromTermArrays(task.ConstraintText[k], task.ConstraintCoefs[k], task.ConstraintExps[k]),
            number);
        if (!g) {
            return std::nullopt;
        }
        reference.constraints.push_back(*g);
        reference.lines[k] = k < copy.constraints.size() ? copy.constraints[k] : std::string();
    }
    return reference;
}

ReferenceOptimum FindReferenceOptimum(const ReferenceTask& task) {
    ReferenceOptimum result;
    const QuadraticObjective& f = task.objective;
    const Extended s = task.maximize ? -1 : 1;
    Problem p;
    // The squares are doubled because G halves p'Hp, while the mixed term appears in it twice
    // already. For F = X^2 + 3XY, hxx = 2 and hxy = 3, and (2x^2 + 6xy) / 2 gives F back.
    p.hxx = s * 2 * f.cxx;
    p.hxy = s * f.cxy;
    p.hyy = s * 2 * f.cyy;
    p.g = {s * f.cx, s * f.cy};
    p.g0 = s * f.c0;
    p.hScale = AbsExt(p.hxx) + AbsExt(p.hxy) + AbsExt(p.hyy);
    for (const LinearConstraint& g : task.constraints) {
        // Constraints without X and Y must not get into the list, because the code below divides
        // by a^2 + b^2.
        if (g.a != 0 || g.b != 0) {
            p.constraints.push_back(g);
        } else if (!Meets(g, {})) {
            return result; // a constant constraint that no point meets
        }
    }
    const auto& cons = p.constraints;

    std::vector<Candidate> candidates;
    std::optional<Vec> nullDirection;
    bool flat = false;
    const Extended det = p.hxx * p.hyy - p.hxy * p.hxy;
    if (!IsZero(det, AbsExt(p.hxx * p.hyy) + p.hxy * p.hxy)) {
        // Solves Hp = -g by Cramer's rule. For min X^2 + Y^2 - 4X, g = (-4,0) and det = 4, so x =
        // 8 / 4 = 2 and y = 0. The point may be a saddle or a maximum; it can still be listed,
        // since it only wins with the lowest value.
        const Vec at{(-p.hyy * p.g.x + p.hxy * p.g.y) / det, (p.hxy * p.g.x - p.hxx * p.g.y) / det};
        if (Feasible(cons, at)) {
            candidates.push_back({at, false});
        }
    } else if (p.hScale != 0) {
        // Rank one: G is stationary on a line, or nowhere.
        const Vec row1{p.hxx, p.hxy}, row2{p.hxy, p.hyy};
        // One row may be all zeros (the second one for G = X^2), so the line is taken from the
        // larger row.
        const bool first = Norm1(row1) >= Norm1(row2);
        const Vec r = first ? row1 : row2;
        const Extended rhs = first ? -p.g.x : -p.g.y;
        const Vec n{-r.y, r.x};
        nullDirection = n;
        // If g has a part along n, G keeps a slope in that direction and is stationary nowhere.
        if (IsZero(Dot(p.g, n), Norm1(p.g) * Norm1(n))) {
            if (const auto c = OnLine(cons, Times(r, rhs / Dot(r, r)), n)) {
                candidates.push_back(*c);
            }
        }
    } else {
        // G is linear here, and constant over the whole region if g is 0 as well.
        flat = p.g.x == 0 && p.g.y == 0;
    }

    for (const LinearConstraint& g : cons) {
        const Vec n{g.a, g.b};
        // The point of the constraint line nearest to the origin. For X + Y - 4 the factor is 4 /
        // 2 = 2 and the foot is (2,2).
        const Vec foot = Times(n, -g.c / Dot(n, n));
        const Vec d{-g.b, g.a};
        const Extended alpha = Curvature(p, d);
        const Extended beta = Dot(Gradient(p, foot), d);
        // Along the line G changes by beta * t + alpha * t^2 / 2, which is lowest at t = -beta /
        // alpha if alpha > 0. If both are 0, G is constant there and the feasible part is a
        // candidate as a whole. Otherwise the lowest point is an end of that part, which the
        // anchors cover, or there is none.
        if (alpha > kZero * CurvatureScale(p, d)) {
            const Vec at = Plus(foot, Times(d, -beta / alpha));
            if (Feasible(cons, at)) {
                candidates.push_back({at, false});
            }
        } else if (IsZero(alpha, CurvatureScale(p, d)) &&
                   IsZero(beta, (p.hScale * Norm1(foot) + Norm1(p.g)) * Norm1(d))) {
            if (const auto c = OnLine(cons, foot, d)) {
                candidates.push_back(*c);
            }
        }
    }

    std::vector<Vec> anchors;
    bool pointed = false;
    for (std::size_t i = 0; i < cons.size(); ++i) {
        for (std::size_t j = i + 1; j < cons.size(); ++j) {
            const LinearConstraint &gi = cons[i], &gj = cons[j];
            const Extended d = gi.a * gj.b - gj.a * gi.b;
            if (IsZero(d, AbsExt(gi.a * gj.b) + AbsExt(gj.a * gi.b))) {
                continue;
            }
            // Set before the feasibility test on purpose: two lines that cross rule out a whole
            // line inside the region, whether or not this crossing belongs to it.
            pointed = true;
            const Vec at{(gi.b * gj.c - gi.c * gj.b) / d, (gj.a * gi.c - gi.a * gj.c) / d};
            if (Feasible(cons, at)) {
                anchors.push_back(at);
            }
        }
    }
    if (!pointed) {
        // Parallel constraints or none: the region holds a whole line, and if it
        // is not empty, one of the constraint lines (or the origin) lies in it.
        for (const LinearConstraint& g : cons) {
            const Vec n{g.a, g.b};
            const Vec foot = Times(n, -g.c / Dot(n, n));
            if (Feasible(cons, foot)) {
                anchors.push_back(foot);
            }
        }
        if (cons.empty()) {
            anchors.push_back({});
        }
    }
    // A non-empty region always has an anchor, so an empty list means Infeasible, the status that
    // result starts with.
    if (anchors.empty()) {
        return result;
    }

    const Cone cone = RecessionCone(p);
    if (Unbounded(p, cone, anchors, nullDirection)) {
        result.status = ReferenceStatus::Unbounded;
        return result;
    }

    for (const Vec& a : anchors) {
        candidates.push_back({a, false});
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        // The strict < lets the earlier candidate win a tie, so a stationary point is preferred to
        // a corner of equal value.
        if (Value(p, candidates[i].p) < Value(p, candidates[best].p)) {
            best = i;
        }
    }
    const Vec at = candidates[best].p;
    const Extended bestValue = Value(p, at);
    result.status = ReferenceStatus::Optimum;
    result.x = at.x;
    result.y = at.y;
    // Computed from the task's own objective and not from G, so a maximum needs no change of sign.
    result.f = ObjectiveAt(f, at.x, at.y);
    result.segment = flat && (!cone.rays.empty() || anchors.size() > 1);
    for (const Candidate& c : candidates) {
        // Candidates this close to the best value count as optimal too; one at a different place
        // shows that the optimum is not unique.
        if (Value(p, c.p) - bestValue <= kFeasibleTolerance * (1 + AbsExt(bestValue))) {
            result.segment = result.segment || c.segment;
            if (!SamePoint(c.p, at)) {
                result.unique = false;
            }
        }
    }
    if (result.segment) {
        result.unique = false;
    }
    for (const LinearConstraint& g : cons) {
        if (AbsExt(ConstraintAt(g, at.x, at.y)) <=
            kFeasibleTolerance * ConstraintScale(g, at.x, at.y)) {
            result.active.push_back(g.number);
        }
    }
    return result;
}

} // namespace gradijent
