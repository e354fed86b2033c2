/*
 * Checks the rewriting of a constraint line, in place, into a text g for which the constraint
 * reads g <= 0, and the sign flipping that goes with it. Each rewritten line is also run through
 * BuildTermArrays and EvaluatePolynomial, so g must be readable by the evaluator as well as
 * spelled as expected.
 */
#include "poly/normalize_constraint.hpp"

#include "poly/evaluate.hpp"
#include "poly/term_arrays.hpp"

#include <gtest/gtest.h>

namespace gradijent {
namespace {

struct FlipCase {
    const char* text;
    const char* flipped;
};

TEST(FlipSigns, NegatesEveryTermButKeepsExponentSigns) {
    // A sign right after '^' belongs to the exponent and stays. X^+2-1 gains a leading minus,
    // keeps ^+2 and turns -1 into +1.
    const FlipCase cases[] = {
        {"5", "-5"}, {"X+Y", "-X-Y"}, {"-2X+3", "+2X-3"}, {"X^+2-1", "-X^+2+1"},
        {"", ""},    {".5X", "-.5X"}, {"y-1", "-y+1"},    {"^-2", "^-2"},
    };
    for (const FlipCase& c : cases) {
        std::string text = c.text;
        FlipSigns(text);
        EXPECT_EQ(text, c.flipped) << "text '" << c.text << "'";
    }
}

struct ConstraintCase {
    const char* line;
    const char* g;
    float atOneTwo; // g at (1, 2)
};

// For "greater" relations the left side is subtracted from the right: 2X+3Y>=6 becomes 6-2X-3Y,
// which is 6-2-6 = -2 at (1, 2). Only the first relation is rewritten, so 0<X<5 keeps its second
// '<'.
const ConstraintCase kCases[] = {
    // the worked examples
    {"X+Y<=5", "X+Y-5", -2},
    {"2X+3Y>=6", "6-2X-3Y", -2},
    {"X>=0", "0-X", -1},
    {"5<=X", "5-X", 4},
    {"-X-Y<=-2", "-X-Y+2", -1},
    {"X+2Y<=4", "X+2Y-4", 1},
    {"Y>=X", "X-Y", -1},
    {"1>X", "X-1", 0},
    {"X=<5", "X-5", -4},
    {"X=>5", "5-X", 4},
    {"X<Y", "X-Y", -1},
    {"X+Y-5", "X+Y-5", -2},
    // edge cases
    {"X<=Y", "X-Y", -1},
    {"3>=X", "X-3", -2},
    {"X<=-5", "X+5", 6},
    {"4<=X^+2", "4-X^+2", 3},
    {"0<X<5", "0-X<5", -1},
    // an empty side counts as 0
    {"<=5", "-5", -5},
    {"X<=", "X", 1},
    {">=5", "5", 5},
    {"X<", "X", 1},
    {"X>", "-X", -1},
    {"X>=", "-X", -1},
    {"=<5", "-5", -5},
    {"=>5", "5", 5},
    {"<", "", 0},
};

TEST(NormalizeConstraint, RewritesIntoGLessOrEqualZero) {
    for (const ConstraintCase& c : kCases) {
        SCOPED_TRACE(c.line);
        std::string g = c.line;
        NormalizeConstraint(g);
        EXPECT_EQ(g, c.g);
        dNizKoef coefs;
        dNizEksp exps;
        BuildTermArrays(g, coefs, exps);
        EXPECT_EQ(EvaluatePolynomial(g, coefs, exps, 1, 2), c.atOneTwo);
    }
}

} // namespace
} // namespace gradijent
