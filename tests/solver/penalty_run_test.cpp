#include "solver/solve.hpp"

#include "poly/numbers.hpp"
#include "task_fixture.hpp"

#include <gtest/gtest.h>

namespace gradijent {
namespace {

using test::TaskWith;

// The solution's X from its result text "(X,Y)=x ; y".
double SolutionX(const Run& run) {
    const std::string& text = run.solution;
    return static_cast<double>(ReadNumber(text.substr(6, text.find(" ; ") - 6)));
}

// min X^2+Y^2-10X has its minimum at X = 5; the constraint X <= 2 is violated
// there, and every iteration that stays outside appends 10(X-2)^2 again, which
// pulls the solution towards the boundary.
TEST(PenaltyRun, PenaltiesPullTheSolutionTowardsTheConstraint) {
    const auto penalised = Solve(TaskWith("X^2+Y^2-10X", {"X<=2"}, "0", "0", "0.01", "10", false));
    ASSERT_EQ(penalised.ending.reason, EndingReason::Converged);
    EXPECT_EQ(penalised.log[12], "X1=5.00000 ; Y1=0.00000");
    EXPECT_GT(SolutionX(penalised), 2.0);
    EXPECT_LT(SolutionX(penalised), 2.1);

    const auto unpenalised = Solve(TaskWith("X^2+Y^2-10X", {"X<=2"}, "0", "0", "0.01", "0", false));
    // Without a penalty the first step lands exactly on the minimum, where the
    // gradient is zero and the next step cannot be computed.
    EXPECT_EQ(unpenalised.ending.reason, EndingReason::ArithmeticFault);
    EXPECT_EQ(unpenalised.ending.fault, FaultKind::InvalidOperation);
    EXPECT_EQ(unpenalised.fault, std::optional<std::string>("Invalid floating point operation"));
    EXPECT_EQ(unpenalised.log[12], "X1=5.00000 ; Y1=0.00000");
}

} // namespace
} // namespace gradijent
