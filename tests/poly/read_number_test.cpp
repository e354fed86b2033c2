#include "poly/numbers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace gradijent {
namespace {

struct ReadCase {
    const char* text;
    long double value;
};

const ReadCase kWellFormed[] = {
    {"", 0.0L},          {"+", 0.0L},         {"-", 0.0L},      {".", 0.0L},
    {"5", 5.0L},         {"-2.5", -2.5L},     {"+7", 7.0L},     {".5", 0.5L},
    {"5.", 5.0L},        {"  12", 12.0L},     {"1e3", 1000.0L}, {"1.5E-2", 0.015L},
    {"-4.00000", -4.0L}, {"0.00100", 0.001L}, {"2E+1", 20.0L},  {"007", 7.0L},
};

const ReadCase kMalformed[] = {
    {"1.2.3", 12.0L}, // digits read before the second point, nothing applied
    {"-2,5", 2.0L},   // the sign is not applied either
    {"2.5X", 25.0L},  {"3X", 3.0L}, {"5 ", 5.0L},  {"-5 ", 5.0L},       {"1E", 1.0L},
    {"1E+", 1.0L},    {"X", 0.0L},  {"-.X", 0.0L}, {"12.75h", 1275.0L}, {"1e5Q", 1.0L},
};

TEST(ReadNumber, ReadsWellFormedNumbers) {
    for (const ReadCase& c : kWellFormed) {
        EXPECT_EQ(ReadNumber(c.text), c.value) << "text '" << c.text << "'";
    }
}

TEST(ReadNumber, StopsAtTheFirstCharacterThatDoesNotFit) {
    for (const ReadCase& c : kMalformed) {
        EXPECT_EQ(ReadNumber(c.text), c.value) << "text '" << c.text << "'";
    }
}

TEST(ReadNumber, IsCorrectlyRoundedInExtendedPrecision) {
    // 0.1 and 0.00001 are not exact; the conversion must give the nearest extended value.
    EXPECT_EQ(ReadNumber("0.1"), 0.1L);
    EXPECT_EQ(ReadNumber("0.00001"), 0.00001L);
    EXPECT_EQ(ReadNumber("-0.33333"), -0.33333L);
    EXPECT_EQ(ReadNumber("123456789.123456789123"), 123456789.123456789123L);
    EXPECT_EQ(ReadNumber("1e-30"), 1e-30L);
    EXPECT_EQ(ReadNumber("0.000000000000000000000000000000123"), 1.23e-31L);
}

TEST(ReadNumber, KeepsTheSignOfAWrittenZero) {
    EXPECT_TRUE(std::signbit(ReadNumber("-0")));
    EXPECT_TRUE(std::signbit(ReadNumber("-0.00000")));
    EXPECT_FALSE(std::signbit(ReadNumber("-")));
}

TEST(ReadNumber, HugeTextsGiveInfinityForTheStoreToRefuse) {
    EXPECT_TRUE(std::isinf(ReadNumber("1e99999")));
    EXPECT_TRUE(std::isinf(ReadNumber(std::string(6000, '9'))));
}

} // namespace
} // namespace gradijent
