/*
 * Runs the text routines on random input from fixed seeds, so that a failing round can be
 * repeated. One test sends random texts through counting, parsing, evaluation and constraint
 * rewriting, where ArithmeticFault is the one exception it accepts. The other draws Singles,
 * writes them with NumberText, reads them back with ReadNumber and bounds the difference.
 */
#include "poly/arithmetic.hpp"
#include "poly/evaluate.hpp"
#include "poly/normalize_constraint.hpp"
#include "poly/numbers.hpp"
#include "poly/term_arrays.hpp"

#include "support/random_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace gradijent {
namespace {

std::string RandomText(std::mt19937& rng) {
    // The alphabet mixes the characters of polynomials and constraints with a comma, a space and
    // an 'h', so malformed numbers and stacked operators turn up too.
    return test::RandomText(rng, "XYxy0123456789.,+-^<>= h");
}

TEST(RandomText, EveryOperationStaysInsideItsTextsAndArrays) {
    std::mt19937 rng(20261215);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = RandomText(rng);
        SCOPED_TRACE(text);
        const int terms = CountTerms(text);
        const int slots = CountExponentSlots(text);
        EXPECT_GE(terms, 1);
        EXPECT_GE(slots, 1);
        (void)TermCoefficientText(text);
        (void)ReadNumber(text);
        (void)Trim(text);
        // The arrays get exactly the counted sizes, and the size checks after parsing require that
        // neither parser grows or shrinks them.
        dNizKoef coefs(static_cast<std::size_t>(terms), 0.0f);
        dNizEksp exps(static_cast<std::size_t>(slots), 0);
        try {
            ParseCoefficients(text, coefs);
        } catch (const ArithmeticFault&) {
            // a coefficient beyond the range of Single
        }
        ParseExponents(text, exps);
        EXPECT_EQ(coefs.size(), static_cast<std::size_t>(terms));
        EXPECT_EQ(exps.size(), static_cast<std::size_t>(slots));
        // Y is the negated point, so 0.0 also tries -0.0. A fault in one of the three calls skips
        // the rest for that point only.
        for (const float point : {0.0f, -1.5f, 2.0f}) {
            try {
                (void)EvaluatePolynomial(text, coefs, exps, point, -point);
                (void)PartialDerivative(text, 'X', coefs, exps, point, -point);
                (void)PartialDerivative(text, 'Y', coefs, exps, point, -point);
            } catch (const ArithmeticFault&) {
                // large exponents overflow; that is a reported fault, not a crash
            }
        }
        // Arrays of the wrong size must not be read past either.
        const dNizKoef one_coef{1.0f};
        const dNizEksp one_slot{1};
        try {
            (void)EvaluatePolynomial(text, one_coef, one_slot, 1.0f, 1.0f);
            (void)PartialDerivative(text, 'Y', one_coef, one_slot, 1.0f, 1.0f);
        } catch (const ArithmeticFault&) {
        }
        std::string flipped = text;
        FlipSigns(flipped);
        // Signs are swapped in place, so the one character that can be added is a leading minus,
        // as in X+Y to -X-Y.
        EXPECT_LE(flipped.size(), text.size() + 1);
        std::string line = text;
        NormalizeConstraint(line);
        EXPECT_LE(line.size(), text.size() + 1);
    }
}

TEST(RandomText, NumberTextOfAnyFiniteSingleReadsBackWithinHalfAUnit) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int round = 0; round < 20000; ++round) {
        // Random bits rather than random values spread the numbers over all magnitudes, subnormals
        // included. Infinities, NaNs and magnitudes from 1e36 up are skipped, since scientific
        // notation begins there.
        const std::uint32_t b = bits(rng);
        float v;
        std::memcpy(&v, &b, sizeof v);
        if (!std::isfinite(v) || std::fabs(v) >= 1e36f) {
            continue;
        }
        const std::string text = NumberText(v);
        SCOPED_TRACE(text);
        // The point and five decimals make 6 characters.
        ASSERT_EQ(text.size() - text.find('.'), 6U);
        const Extended back = ReadNumber(text);
        const Extended error = AbsExt(back - Extended(v));
        // Half a unit of the fifth decimal, with a little slack for rounding, is the limit for
        // small values. Above about 5e11 the relative part is larger and allows for the 18 digits
        // written: 1e20f loses its last 272, well within 1000.
        const Extended bound = std::max(Extended(0.000005) * (Extended(1) + Extended(1e-9)),
                                        AbsExt(Extended(v)) * Extended(1e-17));
        EXPECT_TRUE(error <= bound) << static_cast<double>(error);
    }
}

} // namespace
} // namespace gradijent
