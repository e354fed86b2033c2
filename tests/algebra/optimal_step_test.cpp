/*
 * Checks that OptimalStep takes the text of a polynomial in h and returns the h where its
 * derivative is zero. With A the sum of the h coefficients and B twice the sum of the h^2
 * coefficients, that is -A/B. When B is 0 it throws an ArithmeticFault whose kind depends on A.
 * The last test forms the text from an objective, the other two write it out.
 */
#include "algebra/line_search.hpp"
#include "poly/arithmetic.hpp"
#include "poly/term_arrays.hpp"

#include <gtest/gtest.h>

#include <string>

namespace gradijent {
namespace {

TEST(OptimalStep, StationaryPointOfTheLinePolynomial) {
    // In the first row A = -4 + 4 + 8 = 8 and B = 2 * (4 + 4) = 16, so the step is -8/16 = -0.5.
    const std::pair<const char*, float> cases[] = {
        {"1.00000-4.00000h+4.00000h^2+1.00000+4.00000h+4.00000h^2-4.00000+8.00000h", -0.5f},
        {"1.00000+1.00000h+1.00000h+1.00000h^2", -1.0f},
        {"1.00000h^1+1.00000h^2", -0.5f}, // the written first power counts as h
        {"+h-h^2", 0.5f},
        {"3.00000-1.50000h+0.25000h^2", 3.0f},
        // A and B are Singles after every addition: 2^24 + 1 rounds back to
        // 2^24 twice, where one sum in extended precision would not
        {"16777216.00000h+1.00000h+1.00000h+2.00000h^2", -4194304.0f},
    };
    for (const auto& [lineText, step] : cases) {
        SCOPED_TRACE(lineText);
        // Compared exactly: an unrounded sum in the last row would give -4194304.5, which a float
        // can hold.
        EXPECT_EQ(OptimalStep(lineText), step);
    }
}

struct FaultCase {
    const char* lineText;
    FaultKind kind;
    const char* message;
};

// A nonzero A over B = 0 is a division by zero, 0/0 an invalid operation. Squares that cancel
// leave B at 0 just as missing ones do.
TEST(OptimalStep, WithoutASecondDegreeTermItFaults) {
    const FaultCase cases[] = {
        {"1.00000+2.00000h", FaultKind::DivisionByZero, "Floating point division by zero"},
        {"4.00000h^2-4.00000h^2+1.00000h", FaultKind::DivisionByZero,
         "Floating point division by zero"},
        {"5.00000", FaultKind::InvalidOperation, "Invalid floating point operation"},
        {"1.00000+2.00000h^2-2.00000h^2", FaultKind::InvalidOperation,
         "Invalid floating point operation"},
        {"", FaultKind::InvalidOperation, "Invalid floating point operation"},
        {"h", FaultKind::InvalidOperation, "Invalid floating point operation"}, // no terms at all
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.lineText);
        try {
            (void)OptimalStep(c.lineText);
            ADD_FAILURE() << "no fault";
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.kind(), c.kind);
            EXPECT_STREQ(fault.what(), c.message);
        }
    }
}

TEST(OptimalStep, LinearObjectiveAndZeroGradientFault) {
    // 5X has no second-degree term; at a zero gradient the line stands still.
    const struct {
        const char* objective;
        LinePoint line;
        FaultKind kind;
    } cases[] = {
        {"5X", BuildLinePoint(1.0f, 1.0f, 5.0f, 0.0f), FaultKind::DivisionByZero},
        {"X^2+Y^2", BuildLinePoint(0.0f, 0.0f, 0.0f, 0.0f), FaultKind::InvalidOperation},
        {"7", BuildLinePoint(1.0f, 1.0f, 0.0f, 0.0f), FaultKind::InvalidOperation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objective);
        dNizKoef coefs;
        dNizEksp exps;
        BuildTermArrays(c.objective, coefs, exps);
        // For 5X, X is 1.00000+5.00000h and the text 5.00000+25.00000h, so A = 25 and B = 0.
        const std::string lineText = SubstituteLine(c.objective, c.line.x, c.line.y, coefs, exps);
        try {
            (void)OptimalStep(lineText);
            ADD_FAILURE() << "no fault for " << lineText;
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.kind(), c.kind);
        }
    }
}

} // namespace
} // namespace gradijent
