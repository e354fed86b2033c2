/*
 * Checks the arithmetic on polynomials in h that are kept as text: the coordinates of a point on a
 * line, then products, squares and scaling. Results are compared as exact strings, so term order,
 * signs and the five decimals all count, and like terms must stay unmerged.
 */
#include "algebra/h_terms.hpp"
#include "algebra/line_search.hpp"

#include <gtest/gtest.h>

#include <string>

namespace gradijent {
namespace {

struct LinePointCase {
    float cur;
    float grad;
    const char* line;
};

TEST(BuildLinePoint, EachCoordinateAlongItsGradientComponent) {
    // A zero value drops the constant and a zero component drops the h term, but when both are
    // zero "0.00000" remains. The 1e-7 row shows that the number itself decides, not its printed
    // form, which is also zero.
    const LinePointCase cases[] = {
        {1.0f, 2.0f, "1.00000+2.00000h"},
        {1.0f, -2.0f, "1.00000-2.00000h"},
        {-1.0f, 3.0f, "-1.00000+3.00000h"},
        {0.0f, 2.5f, "2.50000h"},
        {0.0f, -2.5f, "-2.50000h"},
        {1.5f, 0.0f, "1.50000"},
        {0.0f, 0.0f, "0.00000"},
        {-0.0f, 2.0f, "2.00000h"},         // -0 compares equal to 0
        {1.0f, 1e-7f, "1.00000+0.00000h"}, // a tiny component still moves the line
        {-2.0f, -0.5f, "-2.00000-0.50000h"},
    };
    for (const LinePointCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.cur) + " " + std::to_string(c.grad));
        // The other coordinate has a zero component, so it must stay the constant 7 whichever axis
        // moves; a mix-up of the axes would show here.
        const LinePoint alongX = BuildLinePoint(c.cur, 7.0f, c.grad, 0.0f);
        EXPECT_EQ(alongX.x, c.line);
        EXPECT_EQ(alongX.y, "7.00000");
        const LinePoint alongY = BuildLinePoint(7.0f, c.cur, 0.0f, c.grad);
        EXPECT_EQ(alongY.x, "7.00000");
        EXPECT_EQ(alongY.y, c.line);
    }
}

struct ProductCase {
    const char* p;
    const char* t;
    bool doubled;
    const char* product;
};

TEST(MultiplyByHTerm, EveryTermOfPTimesT) {
    // The flag doubles each product, as a cross term of a square needs: -0.5h times -0.5h is
    // 0.25h^2, doubled 0.5h^2. A leading plus on the factor does not reach the first term of the
    // result.
    const ProductCase cases[] = {
        {"1.00000-2.00000h", "+2.00000h", false, "2.00000h-4.00000h^2"},
        {"1.00000", "-2.00000h", true, "-4.00000h"},
        {"1.00000+1.00000h", "3.00000", false, "3.00000+3.00000h"},
        {"-0.50000h", "-0.50000h", true, "0.50000h^2"},
        {"1.23456+2.00000h", "3.00000", false, "3.70368+6.00000h"},
        // longer texts lose no term; a text without terms gives its missing first term
        {"1.00000+2.00000h+3.00000", "2.00000h", false, "2.00000h+4.00000h^2+6.00000h"},
        {"", "2.00000h", false, "N"},
    };
    for (const ProductCase& c : cases) {
        SCOPED_TRACE(std::string(c.p) + " * " + c.t);
        EXPECT_EQ(MultiplyByHTerm(c.p, c.t, c.doubled), c.product);
    }
}

TEST(MultiplyLinear, FourProductsInFactorOrder) {
    // The whole first factor is multiplied by each term of the second in turn: 1-2h times 1 gives
    // 1-2h, then times 2h gives 2h-4h^2.
    EXPECT_EQ(MultiplyLinear("1.00000-2.00000h", "1.00000+2.00000h"),
              "1.00000-2.00000h+2.00000h-4.00000h^2");
    EXPECT_EQ(MultiplyLinear("1.00000+1.00000h", "1.00000+1.00000h"),
              "1.00000+1.00000h+1.00000h+1.00000h^2");
    EXPECT_EQ(MultiplyLinear("2.00000h", "3.00000-1.00000h"), "6.00000h-2.00000h^2");
    EXPECT_EQ(MultiplyLinear("3.00000-1.00000h", "2.00000h"), "6.00000h-2.00000h^2");
    EXPECT_EQ(MultiplyLinear("1.00000+1.00000h", "1.00000+2.00000h+3.00000"),
              "1.00000+1.00000h+2.00000h+2.00000h^2+3.00000+3.00000h");
    // An empty second factor leaves no products, so the result is empty, not "N".
    EXPECT_EQ(MultiplyLinear("1.00000", ""), "");
}

TEST(SquareLinear, SquareCrossTermSquare) {
    // Each further term adds its doubled products with the terms before it, then its own square.
    // In the three-term row, 2 adds 4, 4h and 4 to the square of 1+h.
    const char* const cases[][2] = {
        {"1.00000-2.00000h", "1.00000-4.00000h+4.00000h^2"},
        {"2.00000h", "4.00000h^2"},
        {"1.50000", "2.25000"},
        {"-1.00000+3.00000h", "1.00000-6.00000h+9.00000h^2"},
        {"-2.50000h", "6.25000h^2"},
        // (3 + h)^2 from three terms: 1, h, 2
        {"1.00000+1.00000h+2.00000", "1.00000+2.00000h+1.00000h^2+4.00000+4.00000h+4.00000"},
        {"", "N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(SquareLinear(c[0]), c[1]);
    }
}

TEST(ScaleHPolynomial, EveryTermTimesTheCoefficient) {
    // The coefficient is text too and may lack decimals. Scaling by zero keeps every term and its
    // sign, and an empty polynomial stays empty.
    const char* const cases[][3] = {
        {"1.00000-2.00000h", "-4.00000", "-4.00000+8.00000h"},
        {"1.00000+1.00000h+1.00000h+1.00000h^2", "1.00000", "1.00000+1.00000h+1.00000h+1.00000h^2"},
        // beyond six terms nothing is dropped
        {"1.00000+1.00000h+1.00000h^2+2.00000+2.00000h+2.00000h^2-3.00000", "2",
         "2.00000+2.00000h+2.00000h^2+4.00000+4.00000h+4.00000h^2-6.00000"},
        {"1.00000-1.00000h", "0", "0.00000-0.00000h"},
        {"3.00000h^2", "0.5", "1.50000h^2"},
        {"", "2.00000", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c[0]) + " * " + c[1]);
        EXPECT_EQ(ScaleHPolynomial(c[0], c[1]), c[2]);
    }
}

} // namespace
} // namespace gradijent
