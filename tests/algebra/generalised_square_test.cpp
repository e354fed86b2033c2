/*
 * Checks SquarePolynomial as text and by value. Fixed constraints must give an exact string;
 * random ones are judged only by evaluating g and its square at the same five points. The caller
 * passes a bound on |g|, which sets how much float error is accepted.
 */
#include "algebra/squares.hpp"
#include "poly/evaluate.hpp"
#include "poly/term_arrays.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace gradijent {
namespace {

float ValueAt(const std::string& text, float x, float y) {
    dNizKoef coefs;
    dNizEksp exps;
    BuildTermArrays(text, coefs, exps);
    return EvaluatePolynomial(text, coefs, exps, x, y);
}

// The squared text, read back as a polynomial, has the value g^2 everywhere.
void ExpectSquareOf(const std::string& g, const std::string& square, float scale) {
    // No coordinate exceeds 3 in size. The random test's bounds rely on this, so a point further
    // out needs a larger factor there.
    const float points[][2] = {
        {0.0f, 0.0f}, {1.0f, 2.0f}, {-1.5f, 0.5f}, {3.0f, -2.0f}, {-2.0f, -3.0f}};
    for (const auto& point : points) {
        SCOPED_TRACE(std::to_string(point[0]) + ", " + std::to_string(point[1]));
        const long double value = ValueAt(g, point[0], point[1]);
        // Rounding error grows with g^2, hence the squared scale; the 1 leaves room when g is
        // small. A scale of 30 allows about 0.009.
        const long double tolerance = 1e-5L * (1.0L + scale * scale);
        EXPECT_NEAR(ValueAt(square, point[0], point[1]), value * value, tolerance);
    }
}

struct GeneralCase {
    const char* g;
    const char* square;
};

TEST(SquarePolynomial, EveryTermOfALongerConstraint) {
    // Like terms stay unmerged. For X+Y+1-3 the first three terms are squared first, then -3 adds
    // twice its product with each, -6X-6Y-6, and its own square, 9.
    const GeneralCase cases[] = {
        {"X+Y+1-3",
         "X^2+2.00000XY+Y^2+2.00000X+2.00000Y+1.00000-6.00000X-6.00000Y-6.00000+9.00000"},
        {"2X-Y+3+X-1",
         "4.00000X^2-4.00000XY+Y^2+12.00000X-6.00000Y+9.00000+4.00000X^2-2.00000YX+6.00000X+X^2-"
         "4.00000X+2.00000Y-6.00000-2.00000X+1.00000"},
        {"2X+3Y+1-10", "4.00000X^2+12.00000XY+9.00000Y^2+4.00000X+6.00000Y+1.00000-40.00000X-"
                       "60.00000Y-20.00000+100.00000"},
    };
    for (const GeneralCase& c : cases) {
        SCOPED_TRACE(c.g);
        const std::string square = SquarePolynomial(c.g);
        EXPECT_EQ(square, c.square);
        // 30 exceeds the largest |g| here, 22, which the third constraint reaches at (-2, -3).
        ExpectSquareOf(c.g, square, 30.0f);
    }
}

// Random linear constraints of one to eight terms, with coefficients that
// Singles hold exactly, checked by value against g^2.
TEST(SquarePolynomial, RandomLinearConstraintsSquareByValue) {
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> termCount(1, 8);
    std::uniform_int_distribution<int> shape(0, 4);
    std::uniform_int_distribution<int> halves(1, 19); // 0.5 .. 9.5
    for (int round = 0; round < 300; ++round) {
        std::string g;
        float scale = 0.0f; // bounds |g| on the points used
        const int n = termCount(rng);
        for (int i = 0; i < n; ++i) {
            const bool negative = rng() % 2 == 0;
            if (negative) {
                g += '-';
            } else if (i > 0 || rng() % 4 == 0) {
                // A later term needs a sign to stand apart from the one before; a first term gets
                // a plus only sometimes, so both spellings occur.
                g += '+';
            }
            const int h = halves(rng);
            // An h of 7 gives "3.5", and 8 gives "4".
            const std::string number = std::to_string(h / 2) + (h % 2 ? ".5" : "");
            switch (shape(rng)) {
            case 0:
                g += number;
                scale += h / 2.0f;
                break;
            case 1:
                g += number + "X";
                scale += 3.0f * h / 2.0f;
                break;
            case 2:
                g += number + "Y";
                scale += 3.0f * h / 2.0f;
                break;
            case 3:
                g += "X";
                scale += 3.0f;
                break;
            default:
                g += "Y";
                scale += 3.0f;
                break;
            }
        }
        SCOPED_TRACE(g);
        ExpectSquareOf(g, SquarePolynomial(g), scale);
    }
}

} // namespace
} // namespace gradijent
