/*
 * Holds the numeric route to the optimal step against the text route, bit for bit. LineFactors
 * gets the same four numbers as BuildLinePoint and must yield the terms that would be read back
 * from the line texts, their squares and their products. The step summed from those factors must
 * then equal OptimalStep on the substituted text. Numbers whose text would be in scientific
 * notation make LineFactors throw instead.
 */
#include "algebra/parsed_line.hpp"

#include "algebra/h_terms.hpp"
#include "algebra/line_search.hpp"
#include "poly/arithmetic.hpp"
#include "poly/numbers.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace gradijent {
namespace {

struct LineCase {
    float curX, curY, gradX, gradY;
};

std::ostream& operator<<(std::ostream& out, const LineCase& c) {
    return out << "(" << c.curX << ", " << c.curY << ") + h(" << c.gradX << ", " << c.gradY << ")";
}

const LineCase kCases[] = {
    {2, 1, -4, -4},                                 // the worked example
    {0.5f, 0, -1, 1},                               // a coordinate of 0: only its h term
    {0.3f, -0.7f, 0, 2.5f},                         // a gradient of 0: only the point
    {0, 0, 0, 0},                                   // both lines a lone 0
    {-0.0f, 1, 3, -0.0f},                           // negative zeros count as 0
    {1.000005f, 2.675f, -0.015625f, 99999.999995f}, // fifth-decimal halves
    {123456.789f, -5e10f, 7e9f, 0.1f},              // beyond the fast round trip
    {1e-6f, 3e-6f, -4e-6f, 6e-6f},                  // everything rounds to 0.00000
};

// Any text other than an empty one or h counts as degree 2, not only h^2.
int Degree(const std::string& hpart) {
    return hpart.empty() ? 0 : hpart == "h" ? 1 : 2;
}

void ExpectSameFactor(const HFactor& factor, const std::vector<HTerm>& literal) {
    // The count has to match before the loop indexes factor by the positions of literal. A
    // mismatch leaves only this function, and the caller goes on with its next comparison.
    ASSERT_EQ(factor.count, static_cast<int>(literal.size()));
    for (std::size_t i = 0; i < literal.size(); ++i) {
        // Comparing bits tells -0.0 from 0.0, which a float comparison would take as equal.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(factor.coefficient[i]),
                  std::bit_cast<std::uint32_t>(literal[i].coefficient))
            << "term " << i << ": " << factor.coefficient[i] << " vs " << literal[i].coefficient;
        EXPECT_EQ(factor.degree[i], Degree(literal[i].hpart)) << "term " << i;
    }
}

class LineFactorsTest : public testing::TestWithParam<LineCase> {};

// The factors computed as numbers against the texts SubstituteLine reads them from.
TEST_P(LineFactorsTest, AgreeWithTheLineTexts) {
    const LineCase& c = GetParam();
    const LinePoint line = BuildLinePoint(c.curX, c.curY, c.gradX, c.gradY);
    LineFactors factors(c.curX, c.curY, c.gradX, c.gradY);
    for (const char letter : {'X', 'Y'}) {
        SCOPED_TRACE(letter);
        const std::string& text = letter == 'X' ? line.x : line.y;
        ExpectSameFactor(factors.Power(letter, 1), ReadScalableHTerms(text));
        ExpectSameFactor(factors.Power(letter, 2), ReadScalableHTerms(SquareLinear(text)));
    }
    // Terms are compared position by position, so each order of the letters is held against the
    // product of the texts in that same order.
    ExpectSameFactor(factors.Product('X', 'Y'), ReadScalableHTerms(MultiplyLinear(line.x, line.y)));
    ExpectSameFactor(factors.Product('Y', 'X'), ReadScalableHTerms(MultiplyLinear(line.y, line.x)));
}

INSTANTIATE_TEST_SUITE_P(Points, LineFactorsTest, testing::ValuesIn(kCases));

// The step's sums from parsed terms against OptimalStep on the substituted text.
TEST(StepSummands, GiveTheStepOfTheLineText) {
    const char* objective = "-3.25X^2+0.5XY-7Y^2+2.125YX+X-0.001Y+9";
    std::vector<ParsedTerm> terms;
    // Terms and arrays depend on the objective alone, so they are built once for all points.
    ASSERT_TRUE(ParseRegularTerms(objective, terms));
    dNizKoef coefs;
    dNizEksp exps;
    BuildTermArrays(objective, coefs, exps);
    for (const LineCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c);
        const LinePoint line = BuildLinePoint(c.curX, c.curY, c.gradX, c.gradY);
        const std::string lineText = SubstituteLine(objective, line.x, line.y, coefs, exps);
        LineFactors factors(c.curX, c.curY, c.gradX, c.gradY);
        std::vector<float> a;
        std::vector<float> b;
        for (const ParsedTerm& term : terms) {
            // At {2, 1, -4, -4} X^2 is 4-16h+16h^2, so -3.25X^2 adds 52 to the h summands in a and
            // -52 to the h^2 summands in b.
            AppendStepSummands(term, factors, a, b);
        }
        float sumA = 0.0f;
        float sumB = 0.0f;
        for (const float s : a) {
            // Rounded to Single after every addition, as OptimalStep does; rounding only the final
            // sum could change the last bits.
            sumA = StoreSingle(static_cast<Extended>(sumA) + s);
        }
        for (const float s : b) {
            // The derivative of s*h^2 is 2*s*h, hence the doubling, done in Extended before the
            // sum is rounded.
            sumB = StoreSingle(static_cast<Extended>(sumB) + 2 * static_cast<Extended>(s));
        }
        // Without a second-degree part, as at {0, 0, 0, 0}, there is no quotient to compare and
        // the text route has to fault.
        if (sumB == 0.0f) {
            EXPECT_THROW(OptimalStep(lineText), ArithmeticFault);
            continue;
        }
        EXPECT_EQ(std::bit_cast<std::uint32_t>(
                      StoreSingle(DivideExt(-static_cast<Extended>(sumA), sumB))),
                  std::bit_cast<std::uint32_t>(OptimalStep(lineText)));
    }
}

TEST(LineFactors, ScientificNotationIsLeftToTheTexts) {
    // The constructor accepts the large Y; the exception comes only when a factor that needs it is
    // asked for, so X^2 still works.
    LineFactors big(1, 2e36f, 1, 1);
    EXPECT_NO_THROW(big.Power('X', 2));
    EXPECT_THROW(big.Power('Y', 1), NotFixedNotation);
    EXPECT_THROW(big.Product('X', 'Y'), NotFixedNotation);
    // 2e18 squared is written as 4.00000E+36
    LineFactors square(2e18f, 0, 0, 0);
    EXPECT_THROW(square.Power('X', 2), NotFixedNotation);
}

} // namespace
} // namespace gradijent
