#include "solver/step_at.hpp"

#include "poly/evaluate.hpp"
#include "solver/intake.hpp"
#include "task_fixture.hpp"

#include <gtest/gtest.h>

namespace gradijent {
namespace {

StepRequest At(const char* objective, float x, float y, bool maximize) {
    StepRequest request;
    request.objective = objective;
    request.x = x;
    request.y = y;
    request.maximize = maximize;
    return request;
}

// F = X^2+2Y^2 at (2, 1): F = 6, gradient (4, 4); on the line X = 2+4h, Y = 1+4h,
// F(h) = 6 + 32h + 48h^2, so A = 32, B = 96 and h = -1/3; the minimum moves against
// the gradient to (2/3, -1/3).
TEST(StepAt, OneIterationOfTheWorkedExampleByHand) {
    const IterationStep step = StepAt(At("X^2+2Y^2", 2, 1, false));
    EXPECT_FALSE(step.fault.has_value());
    EXPECT_EQ(step.value, 6.0f);
    EXPECT_EQ(step.penalty, "");
    EXPECT_EQ(step.gradX, 4.0f);
    EXPECT_EQ(step.gradY, 4.0f);
    EXPECT_FALSE(step.lineX.empty());
    EXPECT_FALSE(step.lineText.empty());
    ASSERT_TRUE(step.sums.has_value());
    EXPECT_EQ(step.sums->a, 32.0f);
    EXPECT_EQ(step.sums->b, 96.0f);
    ASSERT_TRUE(step.step.has_value());
    EXPECT_FLOAT_EQ(*step.step, -1.0f / 3);
    ASSERT_TRUE(step.moved.has_value());
    EXPECT_FLOAT_EQ(step.moved->x, 2.0f / 3);
    EXPECT_FLOAT_EQ(step.moved->y, -1.0f / 3);
    // The maximum moves along the gradient by the same |h|.
    const IterationStep up = StepAt(At("X^2+2Y^2", 2, 1, true));
    ASSERT_TRUE(up.moved.has_value());
    EXPECT_FLOAT_EQ(up.moved->x, 2.0f + 4.0f / 3);
    EXPECT_FLOAT_EQ(up.moved->y, 1.0f + 4.0f / 3);
}

TEST(StepAt, GivenNumbersAreUsedWhileTheOwnOnesAreReported) {
    // With the gradient given as (1, 0): X = 2+h, Y = 1, F(h) = 6 + 4h + h^2, so h = -2.
    StepRequest request = At("X^2+2Y^2", 2, 1, false);
    request.gradX = 1.0f;
    request.gradY = 0.0f;
    IterationStep step = StepAt(request);
    EXPECT_EQ(step.gradX, 4.0f);
    EXPECT_EQ(step.gradY, 4.0f);
    ASSERT_TRUE(step.sums.has_value());
    EXPECT_EQ(step.sums->a, 4.0f);
    EXPECT_EQ(step.sums->b, 2.0f);
    EXPECT_EQ(step.step, -2.0f);
    ASSERT_TRUE(step.moved.has_value());
    EXPECT_EQ(step.moved->x, 0.0f);
    EXPECT_EQ(step.moved->y, 1.0f);
    // A given step moves by it along the own gradient: (2, 1) - 0.5 * (4, 4).
    request = At("X^2+2Y^2", 2, 1, false);
    request.step = 0.5f;
    step = StepAt(request);
    EXPECT_FLOAT_EQ(*step.step, -1.0f / 3);
    ASSERT_TRUE(step.moved.has_value());
    EXPECT_EQ(step.moved->x, 0.0f);
    EXPECT_EQ(step.moved->y, -1.0f);
}

TEST(StepAt, PenaltiesAreAppendedAtAViolatingPointOnly) {
    Task task = test::TaskWith("X^2+2Y^2", {"X+Y<=1"}, "0", "0", "0.1", "10", false);
    ASSERT_FALSE(TakeInTask(task).has_value());
    WorkingTask constraints;
    FillWorkingTask(task, constraints);

    StepRequest request = At("X^2+2Y^2", 2, 1, false);
    request.penalties = &constraints;
    const IterationStep outside = StepAt(request);
    EXPECT_FALSE(outside.penalty.empty());
    EXPECT_EQ(outside.objective, "X^2+2Y^2" + outside.penalty);
    // F is taken before the penalty; the gradient after it: 10*(X+Y-1)^2 adds 20*(X+Y-1) = 40.
    EXPECT_EQ(outside.value, 6.0f);
    EXPECT_FLOAT_EQ(*outside.gradX, 44.0f);
    EXPECT_FLOAT_EQ(*outside.gradY, 44.0f);
    EXPECT_EQ(outside.gradX, DerivativeOfText(outside.objective, 'X', 2, 1));

    request.x = 0.0f;
    request.y = 0.5f;
    const IterationStep inside = StepAt(request);
    EXPECT_EQ(inside.penalty, "");
    EXPECT_EQ(inside.objective, "X^2+2Y^2");
    EXPECT_EQ(inside.gradX, 0.0f);
    EXPECT_EQ(inside.gradY, 2.0f);
}

struct FaultCase {
    const char* why;
    const char* objective;
    float x;
    float y;
    FaultKind fault;
    bool hasValue;
    bool hasGradient;
    bool hasSums;
};

const FaultCase kFaults[] = {
    // Both derivatives 0: no h and no h^2 in dF/dh, so h = 0/0.
    {"stationary point", "X^2+Y^2", 0, 0, FaultKind::InvalidOperation, true, true, true},
    // A linear objective has no h^2: dF/dh is a constant other than 0.
    {"linear objective", "X+Y", 1, 1, FaultKind::DivisionByZero, true, true, true},
    // X^9 at 1e10 and its derivative are beyond Single.
    {"beyond Single", "X^9", 1e10f, 0, FaultKind::Overflow, false, false, false},
};

TEST(StepAt, AFaultLeavesWhatNeedsItEmptyAndIsKept) {
    for (const FaultCase& c : kFaults) {
        SCOPED_TRACE(c.why);
        const IterationStep step = StepAt(At(c.objective, c.x, c.y, false));
        EXPECT_EQ(step.fault, c.fault);
        EXPECT_EQ(step.value.has_value(), c.hasValue);
        EXPECT_EQ(step.gradX.has_value(), c.hasGradient);
        EXPECT_EQ(step.sums.has_value(), c.hasSums);
        EXPECT_FALSE(step.step.has_value());
        EXPECT_FALSE(step.moved.has_value());
        EXPECT_THROW(step.RaiseAnyFault(), ArithmeticFault);
    }
    EXPECT_NO_THROW(StepAt(At("X^2+2Y^2", 2, 1, false)).RaiseAnyFault());
}

TEST(StepAt, TheCallersArraysGiveTheSameStep) {
    dNizKoef coefs;
    dNizEksp exps;
    const char* objective = "-X^2-Y^2+4X+6Y";
    BuildTermArrays(objective, coefs, exps);
    StepRequest request = At(objective, 0.5f, 0.25f, true);
    const IterationStep built = StepAt(request);
    request.coefs = &coefs;
    request.exps = &exps;
    const IterationStep given = StepAt(request);
    EXPECT_EQ(given.gradX, built.gradX);
    EXPECT_EQ(given.gradY, built.gradY);
    EXPECT_EQ(given.lineText, built.lineText);
    EXPECT_EQ(given.step, built.step);
    EXPECT_EQ(given.moved->x, built.moved->x);
    EXPECT_EQ(given.moved->y, built.moved->y);
}

} // namespace
} // namespace gradijent
