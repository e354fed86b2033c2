/*
 * Checks that a text parsed once into terms gives the same value and gradient, bit for bit, as the
 * routines that scan the text. ParseRegularTerms first decides whether a text is regular. Accepted
 * texts are then compared at several points with EvaluatePolynomial and PartialDerivative, which
 * work from the arrays of BuildTermArrays. A separate test looks into the fields of single terms.
 */
#include "poly/parsed_terms.hpp"

#include "poly/arithmetic.hpp"
#include "poly/evaluate.hpp"
#include "poly/term_arrays.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace gradijent {
namespace {

struct ParseCase {
    const char* text;
    bool regular;
};

// GoogleTest finds this operator when it prints a parameter; without it a failing case would be
// shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const ParseCase& c) {
    return out << '"' << c.text << '"';
}

const ParseCase kCases[] = {
    {"3X^2+2XY-Y^2+5", true},
    {"-X^2-Y^2+4X+6Y", true},
    {"X", true},
    {"7", true},
    {"+X^+2-.5YX+5.Y-0.00000+X^1", true},
    {"1.00000X^2+2.00000XY+1.00000Y^2-1.00000X-1.00000Y+0.25000", true},
    {"+0.10000X^2-0.20000X+0.10000", true},
    // shapes the scans read in other ways, left to the texts
    {"X^3", false},
    {"X^0+1", false},
    {"2X^+3+1", false},
    {"1.00000E+37X^2+1.00000", false}, // scientific notation is cut at its "+"
    {"XX", false},
    {"XYX", false},
    {".X", false},
    {"x^2", false},
    {"5,5X", false},
    {"1.2.3X", false},
    {"X+Y<=1", false},
    {"X-", false},
    {"", false},
};

class ParsedTerms : public testing::TestWithParam<ParseCase> {};

// A regular text parsed once evaluates and differentiates as its scans do, to the bit.
TEST_P(ParsedTerms, RegularTextsAgreeWithTheScans) {
    const ParseCase& c = GetParam();
    std::vector<ParsedTerm> terms;
    ASSERT_EQ(ParseRegularTerms(c.text, terms), c.regular);
    if (!c.regular) {
        // A refusal must not leave terms behind, even when the text starts well, as "X-" does.
        EXPECT_TRUE(terms.empty());
        return;
    }
    EXPECT_EQ(static_cast<int>(terms.size()), CountTerms(c.text));
    dNizKoef coefs;
    dNizEksp exps;
    BuildTermArrays(c.text, coefs, exps);
    // The first element spells out std::pair so that the braced ones after it take its type. The
    // points include -0.0 and a large 1e15, where a lost sign or a different order of rounding
    // could show.
    for (const auto& [x, y] : {std::pair{1.0f, 2.0f},
                               {-0.3f, 7.25f},
                               {0.0f, -0.0f},
                               {123.456f, -0.001f},
                               {1e15f, 3.0f}}) {
        SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
        // Bits are compared because == would accept -0 for +0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(EvaluateParsed(terms, x, y)),
                  std::bit_cast<std::uint32_t>(EvaluatePolynomial(c.text, coefs, exps, x, y)));
        for (const char variable : {'X', 'Y'}) {
            // The gradient is summed here term by term, and each addition is stored to Single
            // before the next, since a single rounding at the end could give other bits. For
            // 3X^2+2XY-Y^2+5 by X at (1, 2) the sum goes from 6 to 6+4 = 10. A term for which
            // DerivativeSummand returns false is left out.
            float sum = 0.0f;
            float summand = 0.0f;
            for (const ParsedTerm& term : terms) {
                if (DerivativeSummand(term, variable, x, y, summand)) {
                    sum = StoreSingle(static_cast<Extended>(sum) + summand);
                }
            }
            EXPECT_EQ(std::bit_cast<std::uint32_t>(sum),
                      std::bit_cast<std::uint32_t>(
                          PartialDerivative(c.text, variable, coefs, exps, x, y)))
                << variable;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ParsedTerms, testing::ValuesIn(kCases));

TEST(ParsedTerms, ShapesAndCoefficientsOfEachTerm) {
    std::vector<ParsedTerm> terms;
    ASSERT_TRUE(ParseRegularTerms("-2.5X^2+YX-Y+4", terms));
    // A fatal check, because the lines below index up to terms[3].
    ASSERT_EQ(terms.size(), 4U);
    EXPECT_EQ(terms[0].shape, ParsedTerm::Shape::Power);
    EXPECT_EQ(terms[0].first, 'X');
    EXPECT_EQ(terms[0].exponent, 2);
    EXPECT_EQ(terms[0].coefficient, -2.5f);
    // A product keeps its letters in written order, so YX has Y first. A bare letter has
    // coefficient 1 under its sign, hence -1 for -Y.
    EXPECT_EQ(terms[1].shape, ParsedTerm::Shape::Product);
    EXPECT_EQ(terms[1].first, 'Y');
    EXPECT_EQ(terms[1].second, 'X');
    EXPECT_EQ(terms[2].exponent, 1);
    EXPECT_EQ(terms[2].coefficient, -1.0f);
    EXPECT_EQ(terms[3].shape, ParsedTerm::Shape::Constant);
    EXPECT_EQ(terms[3].coefficient, 4.0f);
}

} // namespace
} // namespace gradijent
