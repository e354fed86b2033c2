#include "poly/numbers.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace gradijent {
namespace {

struct NumberCase {
    float value;
    const char* text;
};

// Expected texts come from the exact decimal value of each Single, rounded to
// 18 significant digits and then at the fifth decimal with halves away from zero.
const NumberCase kCases[] = {
    {6.0f, "6.00000"},
    {static_cast<float>(-1.0 / 3.0), "-0.33333"},
    {static_cast<float>(2.0 / 3.0), "0.66667"},
    {5e-6f, "0.00000"},   // the Single lies just below 0.000005
    {-4e-6f, "-0.00000"}, // negative values that round to zero keep their sign
    {-0.0f, "-0.00000"},  // and so does a negative zero
    {0.0f, "0.00000"},
    {2.675f, "2.67500"},    // 2.67499995... rounds up at the fifth decimal
    {0.015625f, "0.01563"}, // an exact half goes away from zero
    {-0.015625f, "-0.01563"},
    {3.0517578125e-05f, "0.00003"},
    {1.5e-5f, "0.00001"},
    {-1.5e-5f, "-0.00001"},
    {123456.789f, "123456.78906"},
    {0.1f, "0.10000"},
    {1.000005f, "1.00001"},
    {0.123456f, "0.12346"},
    {99999.999995f, "100000.00000"},
    {-2.5f, "-2.50000"},
    {16777216.0f, "16777216.00000"},
    {1e13f, "9999999827968.00000"},
    {9e13f, "89999999500288.00000"},
    {4.5e15f, "4499999907905536.00000"},
    {1e18f, "999999984306749440.00000"},
    {1e20f, "100000002004087734000.00000"}, // only 18 digits survive
    {1e35f, "100000004091847876000000000000000000.00000"},
    {1e36f, "999999961690316245000000000000000000.00000"}, // this Single lies below 10^36
    {2e36f, "2.00000E+36"},
    {9.9999995e37f, "1.00000E+38"},
    {3.40282347e38f, "3.40282E+38"},
    {1e-40f, "0.00000"},
    {-1e-40f, "-0.00000"},
};

TEST(NumberText, WritesFiveDecimalsWithHalvesAwayFromZero) {
    for (const NumberCase& c : kCases) {
        EXPECT_EQ(NumberText(c.value), c.text) << "value " << c.value;
    }
}

TEST(NumberText, FirstSingleFromTenToThe36IsScientific) {
    const float above = std::nextafter(1e36f, 2e36f);
    EXPECT_EQ(NumberText(above), "1.00000E+36");
    EXPECT_EQ(NumberText(-above), "-1.00000E+36");
}

TEST(NumberText, NeighboursOfAHalfRoundApart) {
    // 0.015625 is a tie; its neighbouring Singles are not.
    EXPECT_EQ(NumberText(std::nextafter(0.015625f, 0.0f)), "0.01562");
    EXPECT_EQ(NumberText(std::nextafter(0.015625f, 1.0f)), "0.01563");
}

} // namespace
} // namespace gradijent
