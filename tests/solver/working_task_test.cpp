/*
 * Checks how AugmentWithPenalties extends a task's objective when its current point breaks
 * constraints. Each case builds a WorkingTask, runs the augmentation and compares the new text
 * with the coefficient and exponent arrays, which must describe the same polynomial. A constraint
 * g counts as violated when its value at (CurX, CurY) is above 0, and the penalty factor times g
 * squared is then appended. Exact strings pin the number format and term order, evaluation at
 * points pins the mathematics, and random text covers malformed input.
 */
#include "poly/evaluate.hpp"
#include "poly/normalize_constraint.hpp"
#include "poly/term_arrays.hpp"
#include "solver/working_task.hpp"

#include "support/random_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>

namespace gradijent {
namespace {

// Builds text and arrays from the same strings, so a task starts out consistent. A null constraint
// becomes kAbsent and its arrays stay empty; the last two arguments are the point at which
// violation is judged.
WorkingTask MakeTask(const std::string& objective, const std::array<const char*, 4>& constraints,
                     const std::string& penalty, float x, float y) {
    WorkingTask task;
    task.ObjectiveText = objective;
    BuildTermArrays(objective, task.ObjectiveCoefs, task.ObjectiveExps);
    for (std::size_t k = 0; k < 4; ++k) {
        task.ConstraintText[k] = constraints[k] != nullptr ? constraints[k] : kAbsent;
        if (constraints[k] != nullptr) {
            BuildTermArrays(constraints[k], task.ConstraintCoefs[k], task.ConstraintExps[k]);
        }
    }
    task.PenaltyText = penalty;
    task.CurX = x;
    task.CurY = y;
    return task;
}

// Rebuilds the arrays from the final text and demands equality, which catches an augmentation that
// extends the text but leaves the arrays behind, or the reverse.
void ExpectArraysOfItsText(const WorkingTask& task) {
    dNizKoef coefs;
    dNizEksp exps;
    BuildTermArrays(task.ObjectiveText, coefs, exps);
    EXPECT_EQ(task.ObjectiveCoefs, coefs);
    EXPECT_EQ(task.ObjectiveExps, exps);
}

// At (2, 2) the constraint X+Y-3 is 1, so it is violated. Its square is X^2+2XY+Y^2-6X-6Y+9, and
// the factor 10 turns that into 10, 20, 10, -60, -60 and 90. The factor -10 flips every one of
// those signs.
TEST(AugmentWithPenalties, AppendsTheScaledSquareOfAViolatedConstraint) {
    const char* const objective = "-X^2-Y^2+4X+6Y";
    const char* const cases[][2] = {
        {"10", "-X^2-Y^2+4X+6Y+10.00000X^2+20.00000XY+10.00000Y^2-60.00000X-60.00000Y+90.00000"},
        {"-10", "-X^2-Y^2+4X+6Y-10.00000X^2-20.00000XY-10.00000Y^2+60.00000X+60.00000Y-90.00000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        WorkingTask task =
            MakeTask(objective, {"X+Y-3", nullptr, nullptr, nullptr}, c[0], 2.0f, 2.0f);
        AugmentWithPenalties(task);
        EXPECT_EQ(task.ObjectiveText, c[1]);
        // Eleven exponents for ten terms: the XY term takes two entries, 1 and 1, and the constant
        // takes a 0.
        EXPECT_EQ(task.ObjectiveExps, (dNizEksp{2, 2, 1, 1, 2, 1, 1, 2, 1, 1, 0}));
        ExpectArraysOfItsText(task);
    }
}

TEST(AugmentWithPenalties, NothingForSatisfiedConstraints) {
    // X+Y-3 is exactly 0 at (1, 2), and Y-5 is below it: both hold.
    WorkingTask task = MakeTask("X^2", {"X+Y-3", "N", "Y-5", nullptr}, "10", 1.0f, 2.0f);
    // No build of "X^2" gives 42 and 7, so finding them afterwards proves that the arrays were not
    // rebuilt.
    task.ObjectiveCoefs = {42.0f}; // arrays left alone are still these
    task.ObjectiveExps = {7};
    AugmentWithPenalties(task);
    EXPECT_EQ(task.ObjectiveText, "X^2");
    EXPECT_EQ(task.ObjectiveCoefs, dNizKoef{42.0f});
    EXPECT_EQ(task.ObjectiveExps, dNizEksp{7});
}

// At (2, 2) X-1 is 1 and X+Y-3 is 1, while Y-5 is -3 and adds nothing. The squares follow slot
// order, and like terms are not merged: -2X and -6X stay separate.
TEST(AugmentWithPenalties, ViolatedConstraintsInTheirOrder) {
    WorkingTask task = MakeTask("X", {"X-1", nullptr, "Y-5", "X+Y-3"}, "1", 2.0f, 2.0f);
    AugmentWithPenalties(task);
    EXPECT_EQ(task.ObjectiveText, "X+1.00000X^2-2.00000X+1.00000"
                                  "+1.00000X^2+2.00000XY+1.00000Y^2-6.00000X-6.00000Y+9.00000");
    ExpectArraysOfItsText(task);
    // The constraints themselves do not change.
    EXPECT_EQ(task.ConstraintText[0], "X-1");
    EXPECT_EQ(task.ConstraintText[1], "N");
}

// 2X+3Y+1<=10 has four terms once rewritten; its penalty is the whole square.
TEST(AugmentWithPenalties, FourTermConstraintIsPenalisedByItsWholeSquare) {
    std::string g = "2X+3Y+1<=10";
    NormalizeConstraint(g);
    ASSERT_EQ(g, "2X+3Y+1-10");
    const std::string objective = "-X^2-Y^2+4X+6Y";
    WorkingTask task =
        MakeTask(objective, {g.c_str(), nullptr, nullptr, nullptr}, "10", 2.0f, 3.0f);
    AugmentWithPenalties(task);
    ExpectArraysOfItsText(task);
    dNizKoef fCoefs, gCoefs;
    dNizEksp fExps, gExps;
    BuildTermArrays(objective, fCoefs, fExps);
    BuildTermArrays(g, gCoefs, gExps);
    // The penalty is decided once, at (2, 3), where g is 4+9+1-10 = 4. The resulting polynomial
    // must then match everywhere, even at (0, 0), where g is -9 and the constraint holds: 0 +
    // 10*81 = 810.
    const float points[][2] = {{2.0f, 3.0f}, {0.0f, 0.0f}, {-1.0f, 4.0f}};
    for (const auto& point : points) {
        const float x = point[0];
        const float y = point[1];
        const long double f = EvaluatePolynomial(objective, fCoefs, fExps, x, y);
        const long double gv = EvaluatePolynomial(g, gCoefs, gExps, x, y);
        EXPECT_NEAR(
            EvaluatePolynomial(task.ObjectiveText, task.ObjectiveCoefs, task.ObjectiveExps, x, y),
            f + 10.0L * gv * gv, 1e-3L)
            << x << ", " << y;
    }
}

using test::Guarded;
using test::RandomSingle;

std::string RandomText(std::mt19937& rng, int maxLength) {
    return test::RandomText(rng, test::kAlgebraNotation, maxLength);
}

TEST(RandomText, PenaltiesForAnyConstraints) {
    // A fixed seed makes each run repeat the same 500 rounds, so a failure can be reproduced.
    std::mt19937 rng(14);
    for (int round = 0; round < 500; ++round) {
        WorkingTask task;
        task.ObjectiveText = RandomText(rng, 40);
        for (std::size_t k = 0; k < 4; ++k) {
            task.ConstraintText[k] = rng() % 4 == 0 ? std::string("N") : RandomText(rng, 40);
            if (task.ConstraintText[k] != "N") {
                Guarded([&] {
                    BuildTermArrays(task.ConstraintText[k], task.ConstraintCoefs[k],
                                    task.ConstraintExps[k]);
                });
            }
        }
        task.PenaltyText = RandomText(rng, 8);
        task.CurX = RandomSingle(rng);
        task.CurY = RandomSingle(rng);
        SCOPED_TRACE(task.ObjectiveText);
        const std::string objective = task.ObjectiveText;
        const bool anyConstraint =
            std::any_of(task.ConstraintText.begin(), task.ConstraintText.end(),
                        [](const std::string& g) { return g != "N"; });
        // Cleared only if the augmentation returns, so it stays true when the call is cut short.
        bool faulted = true;
        Guarded([&] {
            AugmentWithPenalties(task);
            faulted = false;
        });
        // Penalties are only ever appended: the objective stays the text's beginning.
        EXPECT_EQ(task.ObjectiveText.compare(0, objective.size(), objective), 0);
        // After an interrupted call only the prefix rule above is required; text and arrays need
        // not agree.
        if (faulted) {
            continue;
        }
        if (task.ObjectiveText == objective) {
            // Nothing appended: the arrays are not rebuilt (these were never built).
            EXPECT_TRUE(task.ObjectiveCoefs.empty() && task.ObjectiveExps.empty());
        } else {
            EXPECT_TRUE(anyConstraint) << "a penalty without a constraint";
            ExpectArraysOfItsText(task);
        }
    }
}

} // namespace
} // namespace gradijent
