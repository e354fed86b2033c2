/*
 * Checks the value and the partial derivatives of polynomial texts at given points along two
 * routes: arrays filled by BuildTermArrays and passed to the evaluators, and calls that take the
 * text alone. Both routes loop over kCases, so a new row is tried on each. The comparisons are
 * exact, so an expected value has to be the very Single the code produces. The other tests cover
 * faults, rounding after additions and arrays shorter than the text.
 */
#include "poly/evaluate.hpp"

#include "poly/arithmetic.hpp"
#include "poly/term_arrays.hpp"

#include <gtest/gtest.h>

namespace gradijent {
namespace {

// The last three fields are the polynomial, its X derivative and its Y derivative at (x, y). For
// 3X^2+2XY-Y^2+5 at (1, 2) they are 3+4-4+5 = 8, 6+4 = 10 and 2-4 = -2.
struct PointCase {
    const char* text;
    float x;
    float y;
    float value;
    float dx;
    float dy;
};

// Some rows pin how the scans read a text rather than plain algebra. In 2X^+3+1 the first plus
// belongs to the exponent, so X = 2 gives 2*8+1 = 17 and the slope 6*4 = 24.
const PointCase kCases[] = {
    // the worked examples
    {"3X^2+2XY-Y^2+5", 1, 2, 8, 10, -2},
    {"3X^2+2XY-Y^2+5", 0, 0, 5, 0, 0},
    {"3X^2+2XY-Y^2+5", -1, 1, 5, -4, -4},
    {"XY-X+4", 3, 5, 16, 4, 3},
    {"X+Y-5", 1, 2, -2, 1, 1},
    {"X+Y-5", 4, 3, 2, 1, 1},
    // edge cases
    {"7", 3, 4, 7, 0, 0},
    {"X", 2.5f, 4, 2.5f, 1, 0},
    {"-5+X", 2, 0, -3, 1, 0},
    {"1-YX", 2, 3, -5, -3, -2},
    {"Y^3", 0, 2, 8, 0, 12},
    {"X^3", -2, 0, -8, 12, 0},
    {"X^2+Y", 0, 0, 0, 0, 1},
    {"2X^+3+1", 2, 0, 17, 24, 0},
    {"-X^2-Y^2+4X+6Y", 0, 0, 0, 4, 6},
    {"X^2+2Y^2", 2, 1, 6, 4, 4},
    {"0-X", 1, 2, -1, -1, 0},
    {"XY+X", 2, 3, 8, 4, 2}, // the product's two slots; X after it takes slot 2
    {"X+Y<", 1, 2, 1, 1, 0}, // the letter before '<' adds nothing
    {"X^0", 5, 0, 2, 0, 0},  // counted twice: once as a power, once as a constant
};

TEST(Evaluate, ValueAndGradientAtAPoint) {
    for (const PointCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.text << " at (" << c.x << ", " << c.y << ")");
        dNizKoef coefs;
        dNizEksp exps;
        BuildTermArrays(c.text, coefs, exps);
        EXPECT_EQ(EvaluatePolynomial(c.text, coefs, exps, c.x, c.y), c.value);
        EXPECT_EQ(PartialDerivative(c.text, 'X', coefs, exps, c.x, c.y), c.dx);
        EXPECT_EQ(PartialDerivative(c.text, 'Y', coefs, exps, c.x, c.y), c.dy);
    }
}

TEST(Evaluate, TextAloneGivesTheSameValueAndGradient) {
    for (const PointCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.text << " at (" << c.x << ", " << c.y << ")");
        EXPECT_EQ(ValueOfText(c.text, c.x, c.y), c.value);
        EXPECT_EQ(DerivativeOfText(c.text, 'X', c.x, c.y), c.dx);
        EXPECT_EQ(DerivativeOfText(c.text, 'Y', c.x, c.y), c.dy);
    }
}

TEST(Evaluate, TextAloneLetsItsFaultsThrough) {
    // X^9 and its derivative 9X^8 at 1e10 are beyond Single.
    EXPECT_THROW(ValueOfText("X^9", 1e10f, 0), ArithmeticFault);
    EXPECT_THROW(DerivativeOfText("X^9", 'X', 1e10f, 0), ArithmeticFault);
}

TEST(Evaluate, EveryAdditionIsRoundedToSingle) {
    // 1 + 1e-8 is lost in Single at every step, though extended precision would keep it.
    const char* text = "1+0.00000001+0.00000001";
    dNizKoef coefs;
    dNizEksp exps;
    BuildTermArrays(text, coefs, exps);
    EXPECT_EQ(EvaluatePolynomial(text, coefs, exps, 0, 0), 1.0f);
}

TEST(Evaluate, AValueBeyondSingleRaisesOverflow) {
    // At 1e10 the power is 1e90, which the extended format can hold but Single, ending near
    // 3.4e38, cannot.
    const char* text = "X^9";
    dNizKoef coefs;
    dNizEksp exps;
    BuildTermArrays(text, coefs, exps);
    try {
        EvaluatePolynomial(text, coefs, exps, 1e10f, 0);
        FAIL() << "no fault";
    } catch (const ArithmeticFault& fault) {
        EXPECT_STREQ(fault.what(), "Floating point overflow");
    }
}

TEST(Evaluate, ArraysShorterThanTheTextAreNeverReadPast) {
    // One coefficient and one exponent serve a text of four terms. Only X finds its entries and
    // gives 2*1 = 2; the terms after it count as nothing, so the Y derivative is 0.
    const dNizKoef coefs{2};
    const dNizEksp exps{1};
    EXPECT_EQ(EvaluatePolynomial("X+Y+XY+3", coefs, exps, 1, 1), 2.0f);
    EXPECT_EQ(PartialDerivative("X+Y+XY+3", 'Y', coefs, exps, 1, 1), 0.0f);
}

} // namespace
} // namespace gradijent
