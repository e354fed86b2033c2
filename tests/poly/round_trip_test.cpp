/*
 * Compares RoundTripSingle with the path through text that it has to match: NumberText, then
 * ReadNumber, then StoreSingle. The cases sit at the edges: signed zeros, halves at the fifth
 * decimal, the limit kRoundTripFastLimit and the switch to scientific notation. The last test ties
 * WrittenInFixedNotation to the form NumberText really picks.
 */
#include "poly/round_trip.hpp"

#include "poly/arithmetic.hpp"
#include "poly/numbers.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace gradijent {
namespace {

struct RoundTripCase {
    const char* why;
    float value;
};

// GoogleTest prints the parameter with this, so a failure names the edge it hit.
std::ostream& operator<<(std::ostream& out, const RoundTripCase& c) {
    return out << c.why << " " << c.value;
}

// One Single below the limit. It must stay above kCases, whose rows copy it: variables in one
// source file are initialized in the order they are written.
const float kBelowLimit = std::nextafter(kRoundTripFastLimit, 0.0f);

// The edges of the numeric round trip; the exhaustive check in bench/ covers
// every Single below the limit.
const RoundTripCase kCases[] = {
    {"zero", 0.0f},
    {"negative zero reads back as -0", -0.0f},
    {"a negative value that rounds to zero keeps its sign", -4e-6f},
    {"the smallest subnormal", std::numeric_limits<float>::denorm_min()},
    {"just below half of the fifth decimal", 5e-6f},
    {"an exact half at the fifth decimal goes away from zero", 0.015625f},
    {"the same half, negative", -0.015625f},
    {"2^-15, a half-way fraction", 3.0517578125e-05f},
    {"a Single just below 2.675", 2.675f},
    {"1.5e-5 rounds to one unit", 1.5e-5f},
    {"-1.5e-5", -1.5e-5f},
    {"rounds up into a new digit", 99999.999995f},
    {"0.1, not exact", 0.1f},
    {"more digits than a Single holds after reading", 123456.789f},
    {"2^24", 16777216.0f},
    {"the largest Single below the limit", kBelowLimit},
    {"the same, negative", -kBelowLimit},
    {"the limit itself takes the texts", kRoundTripFastLimit},
    {"10^13", 1e13f},
    {"just below 10^36, still fixed", 1e36f},
    {"scientific notation", 2e36f},
    {"the largest Single", std::numeric_limits<float>::max()},
    {"the largest Single, negative", -std::numeric_limits<float>::max()},
};

class RoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, GivesTheSameBitsAsTheTexts) {
    const float v = GetParam().value;
    // The expected value is computed through the texts, not listed, and often differs from the
    // input: 0.015625 is written as 0.01563 and comes back as the Single nearest to that.
    const float expected = StoreSingle(ReadNumber(NumberText(v)));
    // Bits are compared so that -0 and +0 count as different.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(RoundTripSingle(v)),
              std::bit_cast<std::uint32_t>(expected))
        << NumberText(v);
}

INSTANTIATE_TEST_SUITE_P(Edges, RoundTrip, testing::ValuesIn(kCases));

TEST(RoundTrip, NegativeZeroAndTinyNegativesStayNegative) {
    EXPECT_TRUE(std::signbit(RoundTripSingle(-0.0f)));
    // -4e-6 is written as -0.00000 and so reads back as negative zero; signbit is needed because
    // == cannot see that sign.
    EXPECT_TRUE(std::signbit(RoundTripSingle(-4e-6f)));
    EXPECT_FALSE(std::signbit(RoundTripSingle(4e-6f)));
}

TEST(WrittenInFixedNotation, AgreesWithNumberTextAtTheBoundary) {
    // The Single nearest to 10^36 lies slightly below it, at about 9.9999996e35, and is still
    // written in fixed notation. Its upper neighbour is the first in scientific notation, so the
    // pair pins the boundary exactly.
    const float below = 1e36f;
    const float above = std::nextafter(below, std::numeric_limits<float>::infinity());
    for (const float v : {below, -below, above, -above, 0.0f, 3.0e38f}) {
        // An 'E' occurs in the text only in scientific notation, which makes it a sufficient test.
        const bool scientific = NumberText(v).find('E') != std::string::npos;
        EXPECT_EQ(WrittenInFixedNotation(v), !scientific) << NumberText(v);
    }
}

} // namespace
} // namespace gradijent
