#include "poly/numbers.hpp"

#include "poly/extended.hpp"
#include "support/extended_print.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace gradijent {
namespace {

struct ReadCase {
    const char* text;
    Extended value;
};

// Decimal fractions as one correctly rounded quotient of exact integers.
Extended Ratio(long long numerator, long long denominator) {
    return Extended(numerator) / Extended(denominator);
}

// The value with these x87 bits, whatever the platform's long double is.
Extended X87(std::uint16_t sign_exponent, std::uint64_t significand) {
    return FromSoftExtended(SoftExtended::FromBits(sign_exponent, significand));
}

const ReadCase kWellFormed[] = {
    {"", Extended(0.0)},          {"+", Extended(0.0)},        {"-", Extended(0.0)},
    {".", Extended(0.0)},         {"5", Extended(5.0)},        {"-2.5", Extended(-2.5)},
    {"+7", Extended(7.0)},        {".5", Extended(0.5)},       {"5.", Extended(5.0)},
    {"  12", Extended(12.0)},     {"1e3", Extended(1000.0)},   {"1.5E-2", Ratio(15, 1000)},
    {"-4.00000", Extended(-4.0)}, {"0.00100", Ratio(1, 1000)}, {"2E+1", Extended(20.0)},
    {"007", Extended(7.0)},
};

const ReadCase kMalformed[] = {
    {"1.2.3", Extended(12.0)}, // digits read before the second point, nothing applied
    {"-2,5", Extended(2.0)},   // the sign is not applied either
    {"2.5X", Extended(25.0)},  {"3X", Extended(3.0)},  {"5 ", Extended(5.0)},
    {"-5 ", Extended(5.0)},    {"1E", Extended(1.0)},  {"1E+", Extended(1.0)},
    {"X", Extended(0.0)},      {"-.X", Extended(0.0)}, {"12.75h", Extended(1275.0)},
    {"1e5Q", Extended(1.0)},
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
    EXPECT_EQ(ReadNumber("0.1"), Ratio(1, 10));
    EXPECT_EQ(ReadNumber("0.00001"), Ratio(1, 100000));
    EXPECT_EQ(ReadNumber("-0.33333"), -Ratio(33333, 100000));
    EXPECT_EQ(ReadNumber("123456789.123456789123"), X87(0x4019, 0xEB79A2A3F35BA6F8ULL));
    EXPECT_EQ(ReadNumber("1e-30"), X87(0x3F9B, 0xA2425FF75E14FC32ULL));
    EXPECT_EQ(ReadNumber("0.000000000000000000000000000000123"),
              X87(0x3F98, 0x9FA9C2C866D110BCULL));
}

TEST(ReadNumber, KeepsTheSignOfAWrittenZero) {
    EXPECT_TRUE(SignBit(ReadNumber("-0")));
    EXPECT_TRUE(SignBit(ReadNumber("-0.00000")));
    EXPECT_FALSE(SignBit(ReadNumber("-")));
}

TEST(ReadNumber, HugeTextsGiveInfinityForTheStoreToRefuse) {
    EXPECT_TRUE(IsInf(ReadNumber("1e99999")));
    EXPECT_TRUE(IsInf(ReadNumber(std::string(6000, '9'))));
}

} // namespace
} // namespace gradijent

namespace gradijent {
namespace {

// 2^-n written out in decimal: "0." and n digits.
std::string PowerOfHalf(int n) {
    std::string digits = "1"; // the digits after the point, scaled by 10^length
    for (int k = 0; k < n; ++k) {
        std::string half;
        int carry = 0;
        for (const char c : digits) {
            const int v = carry * 10 + (c - '0');
            half.push_back(static_cast<char>('0' + v / 2));
            carry = v % 2;
        }
        half.push_back(static_cast<char>('0' + carry * 5));
        digits = k == 0 ? std::string("5") : half;
    }
    return "0." + digits;
}

struct LongCase {
    const char* why;
    std::string text;
    Extended value;
};

// Halfway points are where every digit counts: one nonzero digit far behind them
// decides the rounding, and a number cut short before it would round the other way.
TEST(ReadNumber, ALongNumberIsRoundedByItsLastDigit) {
    const std::string tie = "1.0000000000000000000542101086242752217003726400434970855712890625";
    const std::string smallestHalf = PowerOfHalf(16446); // half the smallest denormal
    const std::string zeros(20000, '0');
    const LongCase cases[] = {
        {"1 + 2^-64, halfway: to even", tie, Extended(1)},
        {"just above halfway", tie + zeros + "1", X87(0x3FFF, 0x8000000000000001ULL)},
        {"halfway with trailing zeros", tie + zeros, Extended(1)},
        {"the next halfway: to even",
         "1.0000000000000000001626303258728256651011179201304912567138671875",
         X87(0x3FFF, 0x8000000000000002ULL)},
        {"just below it",
         "1.0000000000000000001626303258728256651011179201304912567138671874" + zeros + "9",
         X87(0x3FFF, 0x8000000000000001ULL)},
        {"half the smallest denormal: to even", smallestHalf, Extended(0)},
        {"just above it", smallestHalf + zeros + "7", X87(0x0000, 1)},
        {"just above halfway, as a whole number and an exponent",
         "10000000000000000000542101086242752217003726400434970855712890625" + zeros + "1E-20065",
         X87(0x3FFF, 0x8000000000000001ULL)},
    };
    for (const LongCase& c : cases) {
        EXPECT_EQ(ReadNumber(c.text), c.value) << c.why;
        EXPECT_EQ(ReadNumber("-" + c.text), -c.value) << c.why;
    }
}

} // namespace
} // namespace gradijent
