#pragma once

#include "poly/extended.hpp"
#include "solver/task.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gradijent {

// F = c0 + cx X + cy Y + cxx X^2 + cyy Y^2 + cxy XY, like terms combined.
struct QuadraticObjective {
    Extended c0 = 0, cx = 0, cy = 0, cxx = 0, cyy = 0, cxy = 0;
};

// g = a X + b Y + c, met where g <= 0; number is the constraint's place (1..4).
struct LinearConstraint {
    int number = 0;
    Extended a = 0, b = 0, c = 0;
};

// A task as the solve command reads it, in the form the exact optimum needs.
struct ReferenceTask {
    QuadraticObjective objective;
    std::vector<LinearConstraint> constraints;
    std::array<std::string, 4> lines; // the constraint lines after the intake, "" when absent
    bool maximize = true;
};

enum class ReferenceStatus { Optimum, Unbounded, Infeasible };

struct ReferenceOptimum {
    ReferenceStatus status = ReferenceStatus::Infeasible;
    Extended x = 0, y = 0, f = 0;
    std::vector<int> active; // numbers of the constraints that hold with equality there
    bool unique = true;      // false: another feasible point has the same value
    bool segment = false;    // the value is the same along a segment or ray through the point
};

// A point meets g <= 0 when g <= kFeasibleTolerance * (1 + |aX| + |bY| + |c|);
// the same test with |g| says that a constraint is active.
// Built from integers: the extended type may be a software type without literals.
inline const Extended kFeasibleTolerance = Extended(1) / 1000000000;

// The objective text and its term arrays as the intake builds them; nullopt
// when a term is not one of a, aX, aY, aX^2, aY^2, aXY.
std::optional<QuadraticObjective> ReadQuadratic(std::string_view text);

// A normalised constraint text g; nullopt when g is not linear.
std::optional<LinearConstraint> ReadLinearConstraint(std::string_view g, int number);

// The intake run on the task's texts; nullopt when the solve command would refuse the
// task before reading it (empty or malformed).
std::optional<ReferenceTask> ReadReferenceTask(const Task& typed);

// The global maximum (or minimum) of the quadratic objective over the region
// the constraints bound, decided exactly up to the tolerances above.
ReferenceOptimum FindReferenceOptimum(const ReferenceTask& task);

Extended ObjectiveAt(const QuadraticObjective& f, Extended x, Extended y);
Extended ConstraintAt(const LinearConstraint& g, Extended x, Extended y);
// What g at (x, y) is measured against: 1 + |aX| + |bY| + |c|.
Extended ConstraintScale(const LinearConstraint& g, Extended x, Extended y);

// Square root by Newton's method on the extended type itself.
Extended SquareRoot(Extended value);

} // namespace gradijent
