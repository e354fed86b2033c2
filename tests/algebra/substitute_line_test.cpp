#include "algebra/line_search.hpp"
#include "poly/evaluate.hpp"
#include "poly/term_arrays.hpp"

#include <gtest/gtest.h>

#include <string>

namespace gradijent {
namespace {

struct SubstituteCase {
    const char* objective;
    const char* lineX;
    const char* lineY;
    const char* lineText;
};

const SubstituteCase kSubstituteCases[] = {
    // the worked examples
    {"X^2+Y^2-4X", "1.00000-2.00000h", "1.00000+2.00000h",
     "1.00000-4.00000h+4.00000h^2+1.00000+4.00000h+4.00000h^2-4.00000+8.00000h"},
    {"XY", "1.00000+1.00000h", "1.00000+1.00000h", "1.00000+1.00000h+1.00000h+1.00000h^2"},
    // a leading sign does not move to another term
    {"-X^2-Y^2+4X+6Y", "1.00000+2.00000h", "1.00000+4.00000h",
     "-1.00000-4.00000h-4.00000h^2-1.00000-8.00000h-16.00000h^2+4.00000+8.00000h+6.00000+24."
     "00000h"},
    // the objective's own constants leave no trace, the line point's do
    {"X^2+5", "1.00000+2.00000h", "3.00000", "1.00000+4.00000h+4.00000h^2"},
    // a product takes two slots: X^2 after it still reads its own
    {"XY+X^2", "1.00000+2.00000h", "3.00000", "3.00000+6.00000h+1.00000+4.00000h+4.00000h^2"},
    // coefficients enter with five decimals
    {"0.123456X", "1.00000+2.00000h", "0.00000", "0.12346+0.24692h"},
    {"2YX", "1.00000+2.00000h", "3.00000-1.00000h", "6.00000-2.00000h+12.00000h-4.00000h^2"},
    {"XX-3YY", "1.00000+2.00000h", "2.00000", "1.00000+2.00000h+2.00000h+4.00000h^2-12.00000"},
    {"X^1+Y^+2", "2.00000h", "1.00000-1.00000h", "2.00000h+1.00000-2.00000h+1.00000h^2"},
    {"5", "1.00000+1.00000h", "1.00000+1.00000h", ""},
    {"", "1.00000+1.00000h", "1.00000+1.00000h", ""},
    // shapes without a rule are left out; the terms before them stay
    {"Y^2+X^3+2X^0+X^2Y+XY^2+3X2", "1.00000+1.00000h", "2.00000h", "4.00000h^2"},
    {"x^2+Y", "1.00000+1.00000h", "2.00000h", "2.00000h"},
};

TEST(SubstituteLine, ObjectiveAlongTheLine) {
    for (const SubstituteCase& c : kSubstituteCases) {
        SCOPED_TRACE(c.objective);
        dNizKoef coefs;
        dNizEksp exps;
        BuildTermArrays(c.objective, coefs, exps);
        EXPECT_EQ(SubstituteLine(c.objective, c.lineX, c.lineY, coefs, exps), c.lineText);
    }
}

TEST(SubstituteLine, NeverReadsBeyondShortArrays) {
    const std::string lineX = "1.00000+2.00000h";
    EXPECT_EQ(SubstituteLine("X^2+Y^2+XY", lineX, "1.00000", {1.0f}, {2}),
              "1.00000+4.00000h+4.00000h^2");
    EXPECT_EQ(SubstituteLine("X^2+Y^2+XY", lineX, "1.00000", {}, {}), "");
    // a coefficient without its slot: the power cannot be told, the product can
    EXPECT_EQ(SubstituteLine("XY+X", lineX, "1.00000", {1.0f, 1.0f}, {1}), "1.00000+2.00000h");
}

struct IterationCase {
    const char* objective;
    float curX;
    float curY;
    float gradX;
    float gradY;
    const char* lineX;
    const char* lineY;
    const char* lineText;
    float step;
};

// Gradient, line point, line polynomial and step, as one iteration forms them.
TEST(SubstituteLine, OneIterationFromObjectiveToStep) {
    const IterationCase cases[] = {
        {"X^2+Y^2-4X", 1.0f, 1.0f, -2.0f, 2.0f, "1.00000-2.00000h", "1.00000+2.00000h",
         "1.00000-4.00000h+4.00000h^2+1.00000+4.00000h+4.00000h^2-4.00000+8.00000h", -0.5f},
        {"XY", 1.0f, 1.0f, 1.0f, 1.0f, "1.00000+1.00000h", "1.00000+1.00000h",
         "1.00000+1.00000h+1.00000h+1.00000h^2", -1.0f},
        // concave along the line: the step is positive
        {"-X^2-Y^2+4X+6Y", 1.0f, 1.0f, 2.0f, 4.0f, "1.00000+2.00000h", "1.00000+4.00000h",
         "-1.00000-4.00000h-4.00000h^2-1.00000-8.00000h-16.00000h^2+4.00000+8.00000h+6.00000+"
         "24.00000h",
         0.5f},
    };
    for (const IterationCase& c : cases) {
        SCOPED_TRACE(c.objective);
        dNizKoef coefs;
        dNizEksp exps;
        BuildTermArrays(c.objective, coefs, exps);
        const float gradX = PartialDerivative(c.objective, 'X', coefs, exps, c.curX, c.curY);
        const float gradY = PartialDerivative(c.objective, 'Y', coefs, exps, c.curX, c.curY);
        EXPECT_EQ(gradX, c.gradX);
        EXPECT_EQ(gradY, c.gradY);
        const LinePoint line = BuildLinePoint(c.curX, c.curY, gradX, gradY);
        EXPECT_EQ(line.x, c.lineX);
        EXPECT_EQ(line.y, c.lineY);
        const std::string lineText = SubstituteLine(c.objective, line.x, line.y, coefs, exps);
        EXPECT_EQ(lineText, c.lineText);
        EXPECT_EQ(OptimalStep(lineText), c.step);
    }
}

} // namespace
} // namespace gradijent
