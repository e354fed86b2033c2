#include "algebra/squares.hpp"

#include <gtest/gtest.h>

#include <string>

namespace gradijent {
namespace {

TEST(SquareTerm, SquareOfOneTerm) {
    const char* const cases[][2] = {
        {"X", "X^2"},
        {"-x", "X^2"},
        {"+X", "X^2"},
        {"y", "Y^2"},
        {"-Y", "Y^2"},
        {"+h", "h^2"},
        {"H", "h^2"},
        {"-h", "h^2"},
        {"3X", "9.00000X^2"},
        {"-2.5Y", "6.25000Y^2"},
        {"0.5h", "0.25000h^2"},
        {"-3", "9.00000"},
        {"3x", "9.00000X^2"}, // the variable is written in upper case
        {"2H", "4.00000h^2"},
        {"X^2", "0.00000"}, // not linear: a digit last, and no number in front
        {"XY", "0.00000Y^2"},
        {"+", "0.00000"},       // a term of a sign alone
        {"2,5X", "4.00000X^2"}, // no decimal comma here: ReadNumber gives 2 for 2,5
        {"1.5.", "225.00000"},  // 1.5. reads as the digits 15
        {"Z", "Z"},             // any other final character: unchanged
        {"-3Z", "-3Z"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(SquareTerm(c[0]), c[1]);
    }
}

struct XYCase {
    const char* term;
    float coefficient;
    const char* variable;
};

TEST(ReadXYTerm, CoefficientAndVariable) {
    const XYCase cases[] = {
        {"X", 1.0f, "X"},   {"+x", 1.0f, "X"},  {"-X", -1.0f, "X"},
        {"-x", -1.0f, "X"}, {"Y", 1.0f, "Y"},   {"+Y", 1.0f, "Y"},
        {"-y", -1.0f, "Y"}, {"3X", 3.0f, "X"},  {"-2.5Y", -2.5f, "Y"},
        {"+4x", 4.0f, "x"}, // kept as written
        {"5", 5.0f, "N"},   {"-3", -3.0f, "N"}, {"+0.5", 0.5f, "N"},
        {"2h", 2.0f, "N"}, // h is no variable here: 2h reads as 2
        {"XY", 0.0f, "Y"},  {"", 0.0f, "N"},
    };
    for (const XYCase& c : cases) {
        SCOPED_TRACE(c.term);
        std::string variable = "N";
        EXPECT_EQ(ReadXYTerm(c.term, variable), c.coefficient);
        EXPECT_EQ(variable, c.variable);
    }
}

TEST(MultiplyVariables, VariablePartOfTheProduct) {
    const char* const cases[][3] = {
        {"X", "X", "X^2"}, {"Y", "Y", "Y^2"}, {"N", "N", ""},   {"X", "N", "X"},
        {"y", "N", "y"},   {"N", "Y", "Y"},   {"X", "Y", "XY"}, {"Y", "X", "YX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c[0]) + " * " + c[1]);
        EXPECT_EQ(MultiplyVariables(c[0], c[1]), c[2]);
    }
}

TEST(DoubledCrossProducts, TwiceEveryTermTimesB) {
    const char* const cases[][3] = {
        {"X", "+Y", "+2.00000XY"},
        {"X+Y", "-3", "-6.00000X-6.00000Y"},
        {"2X-Y", "+1", "+4.00000X-2.00000Y"},
        {"-X", "-X", "+2.00000X^2"},
        {"X+Y+1-2", "X", "+2.00000X^2+2.00000YX+2.00000X-4.00000X"}, // every term of A
        {"", "X", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c[0]) + " x " + c[1]);
        EXPECT_EQ(DoubledCrossProducts(c[0], c[1]), c[2]);
    }
}

TEST(SquarePolynomial, SquaresOfUpToThreeTerms) {
    const char* const cases[][2] = {
        {"X+Y-3", "X^2+2.00000XY+Y^2-6.00000X-6.00000Y+9.00000"},
        {"2X-Y+1", "4.00000X^2-4.00000XY+Y^2+4.00000X-2.00000Y+1.00000"},
        {"X-5", "X^2-10.00000X+25.00000"},
        {"X", "X^2"},
        {"-4", "16.00000"},
        {"0-X", "0.00000-0.00000X+X^2"},
        {"-X-Y", "X^2+2.00000XY+Y^2"},
        {"X+-3", "X^2+0.00000X+0.00000-6.00000X+9.00000"}, // a doubled sign adds zeros
        {"X+", "X^2"},                                     // a trailing sign is no term
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(SquarePolynomial(c[0]), c[1]);
    }
}

} // namespace
} // namespace gradijent
