/*
 * Checks the two steps of multiplying a polynomial text by a constant. SplitCoefficient takes a
 * term apart into its signed number and its variable part, and ScalePolynomial returns the text
 * with every coefficient multiplied and written with five decimals.
 */
#include "algebra/penalties.hpp"
#include "poly/evaluate.hpp"
#include "poly/normalize_constraint.hpp"
#include "poly/term_arrays.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace gradijent {
namespace {

struct CoefficientCase {
    const char* term;
    float coefficient;
    const char* variable;
};

// A sign without a number stands for 1 or -1, so -Y gives -1 and Y. A plain number leaves the
// variable part empty.
TEST(SplitCoefficient, CoefficientAndVariablePart) {
    const CoefficientCase cases[] = {
        {"X^2", 1.0f, "X^2"},
        {"+Y^2", 1.0f, "Y^2"},
        {"+2.00000XY", 2.0f, "XY"},
        {"-6.00000X", -6.0f, "X"},
        {"+9.00000", 9.0f, ""},
        {"-Y", -1.0f, "Y"},
        {"YX", 1.0f, "XY"}, // no number in front of two letters: XY
        {"-XY", -1.0f, "XY"},
        {"+X^2Y", 1.0f, "XY"}, // whatever powers it carries
        {"3YX", 3.0f, "YX"},
        {"2,5X", 2.5f, "X"}, // a decimal comma reads as a point here
        {"-1,5", -1.5f, ""},
        {"x", 0.0f, ""}, // lower case is not found: the term reads as a number
        {"", 0.0f, ""},
    };
    for (const CoefficientCase& c : cases) {
        SCOPED_TRACE(c.term);
        const CoefficientSplit split = SplitCoefficient(c.term);
        EXPECT_EQ(split.coefficient, c.coefficient);
        EXPECT_EQ(split.variable, c.variable);
    }
}

// With -10 the term -6.00000X becomes +60.00000X: the sign follows the product, and a plus is
// written except in front of the first term. With 0 the minus stays, as in -0.00000X. An empty
// constant gives the same text as 0.
TEST(ScalePolynomial, EveryTermTimesTheConstant) {
    const char* const square = "X^2+2.00000XY+Y^2-6.00000X-6.00000Y+9.00000";
    const char* const cases[][3] = {
        {square, "10", "10.00000X^2+20.00000XY+10.00000Y^2-60.00000X-60.00000Y+90.00000"},
        {square, "-10", "-10.00000X^2-20.00000XY-10.00000Y^2+60.00000X+60.00000Y-90.00000"},
        {square, "0", "0.00000X^2+0.00000XY+0.00000Y^2-0.00000X-0.00000Y+0.00000"},
        {square, "", "0.00000X^2+0.00000XY+0.00000Y^2-0.00000X-0.00000Y+0.00000"},
        {square, "0.5", "0.50000X^2+1.00000XY+0.50000Y^2-3.00000X-3.00000Y+4.50000"},
        // ten terms, none dropped
        {"X^2+2.00000XY+Y^2+2.00000X+2.00000Y+1.00000-6.00000X-6.00000Y-6.00000+9.00000", "2",
         "2.00000X^2+4.00000XY+2.00000Y^2+4.00000X+4.00000Y+2.00000-12.00000X-12.00000Y-12.00000+"
         "18.00000"},
        {"-X", "3", "-3.00000X"},
        {"", "3", ""},
    };
    // The columns are the polynomial, the constant and the expected text. The ten-term row goes
    // past three groups of three, and its last term gives 9 * 2 = 18.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c[0]) + " * " + c[1]);
        EXPECT_EQ(ScalePolynomial(c[0], c[1]), c[2]);
    }
}

} // namespace
} // namespace gradijent
