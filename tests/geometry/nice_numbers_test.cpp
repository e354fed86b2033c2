// Round steps: contour levels, axis ticks and the texts of their labels.
#include "geometry/nice_numbers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace gradijent::geometry {
namespace {

struct RangeCase {
    std::string name;
    double low;
    double high;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}

class ContourLevelsTest : public testing::TestWithParam<RangeCase> {};

// The multiplier of a step's power of ten, or 0 when it is none of the round ones.
double RoundMultiplier(double step) {
    // Dividing by the power of ten below the step leaves a number from 1 up to 10: 0.2 / 0.1 = 2.
    // The list also holds 10 because a step a rounding error below a power of ten is divided by
    // the next lower one and comes out just under 10.
    const double m = step / std::pow(10.0, std::floor(std::log10(step)));
    for (const double round : {1.0, 1.2, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0}) {
        if (std::fabs(m - round) < 1e-6) {
            return round;
        }
    }
    return 0.0;
}

TEST_P(ContourLevelsTest, TenToFifteenEvenRoundLevelsInside) {
    const RangeCase& c = GetParam();
    const std::vector<double> levels = ContourLevels(c.low, c.high);
    // The size checks have to stop the test, since levels[0] and levels[1] are read right after.
    ASSERT_GE(levels.size(), 10U);
    ASSERT_LE(levels.size(), 15U);
    const double step = levels[1] - levels[0];
    ASSERT_GT(step, 0.0);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        // Strict on both sides: a level equal to an end of the range is not wanted, so 0 to 12
        // starts at 1 and stops at 11.
        EXPECT_GT(levels[k], c.low) << k;
        EXPECT_LT(levels[k], c.high) << k;
        if (k > 0) {
            // Relative to the step, because the ranges run from a width of 0.0001 to one of 2e30.
            EXPECT_NEAR(levels[k] - levels[k - 1], step, 1e-6 * step) << k;
        }
    }
    EXPECT_NE(RoundMultiplier(step), 0.0) << step;
    // Levels sit on multiples of the step, so their labels are round too.
    const double index = levels[0] / step;
    EXPECT_NEAR(index, std::round(index), 1e-6 * std::max(1.0, std::fabs(index)));
}

// From 0 to 20, step 2 leaves nine levels strictly inside and step 1 nineteen, so a step such as
// 1.5 with its thirteen is needed.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ContourLevelsTest,
    testing::Values(RangeCase{"ZeroToTwenty", 0, 20}, RangeCase{"ZeroToTwelve", 0, 12},
                    // Step 1 gives 16 levels and step 2 only 8: a less round step fills the gap.
                    RangeCase{"BetweenRoundSteps", 0.2, 16.7}, RangeCase{"UnitRange", 0, 1},
                    RangeCase{"AcrossZero", -3, 7}, RangeCase{"Thousandths", 1e-3, 2e-3},
                    RangeCase{"NarrowAtAMillion", 1e6, 1e6 + 1},
                    RangeCase{"NarrowAtFive", 5, 5.0001}, RangeCase{"HugeSymmetric", -1e30, 1e30},
                    RangeCase{"UpToTheLargestSingle", 0, 3.4e38},
                    RangeCase{"NegativeOnly", -250, -3}),
    [](const testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

TEST(ContourLevels, PrefersTheRoundestStepThatFits) {
    EXPECT_EQ(ContourLevels(0, 12), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // Step 2.5 would fit as well, with eleven levels from 2.5 to 27.5, but 2 is the rounder one.
    EXPECT_EQ(ContourLevels(0, 30),
              (std::vector<double>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28}));
}

TEST(ContourLevels, NoneWithoutARange) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Equal ends, reversed ends, NaN and infinite ends all have to give an empty list. NaN needs
    // care because both low < high and low >= high are false for it.
    for (const auto& [low, high] :
         {std::pair{5.0, 5.0}, {7.0, 3.0}, {nan, 1.0}, {0.0, inf}, {-inf, inf}}) {
        EXPECT_TRUE(ContourLevels(low, high).empty()) << low << " " << high;
    }
}

TEST(AxisTicks, RoundStepsInsideTheRange) {
    // The third argument is a target, not a limit: asking for 5 gives six ticks here, and asking
    // for 2 below gives one. Unlike contour levels, ticks may lie on the ends of the range.
    EXPECT_EQ(AxisTicks(0, 10, 5), (std::vector<double>{0, 2, 4, 6, 8, 10}));
    EXPECT_EQ(AxisTicks(-1, 1, 4), (std::vector<double>{-1, -0.5, 0, 0.5, 1}));
    EXPECT_EQ(AxisTicks(0.3, 9.7, 2), (std::vector<double>{5}));
    EXPECT_EQ(AxisTicks(-3.4e38, 3.4e38, 6), (std::vector<double>{-2e38, 0, 2e38}));
    // The comparison is exact, so each tick must be the double nearest to its decimal. Neither 0.1
    // + 0.1 + 0.1 nor 3 * 0.1 is equal to 0.3.
    EXPECT_EQ(AxisTicks(0, 1, 10),
              (std::vector<double>{0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}));
    EXPECT_TRUE(AxisTicks(1, 1, 5).empty());
    EXPECT_TRUE(AxisTicks(0, std::numeric_limits<double>::infinity(), 5).empty());
}

TEST(AxisTicks, ZeroHasNoSign) {
    for (const double tick : AxisTicks(-7, 7, 6)) {
        if (tick == 0.0) {
            // -0.0 == 0.0 is true, so only the sign bit tells them apart. Rounding a small
            // negative quotient up with std::ceil gives such a -0.0.
            EXPECT_FALSE(std::signbit(tick));
        }
    }
}

struct LabelCase {
    double value;
    std::string text;
};

class LabelTextTest : public testing::TestWithParam<LabelCase> {};

TEST_P(LabelTextTest, WritesTheNumberShort) {
    EXPECT_EQ(LabelText(GetParam().value), GetParam().text);
}

// The cases pin where the notation changes: 0.0001 and 123456 are written out, while 3e-5 and -1e7
// take an exponent with a sign and at least two digits. The sum 0.1 + 0.2, stored as
// 0.30000000000000004, has to come out as 0.3.
INSTANTIATE_TEST_SUITE_P(Values, LabelTextTest,
                         testing::Values(LabelCase{0, "0"}, LabelCase{-0.0, "0"},
                                         LabelCase{2.5, "2.5"}, LabelCase{10, "10"},
                                         LabelCase{-0.3333333333, "-0.33333"},
                                         LabelCase{0.1 + 0.2, "0.3"}, LabelCase{123456, "123456"},
                                         LabelCase{0.0001, "0.0001"}, LabelCase{3e-5, "3E-05"},
                                         LabelCase{1.5e30, "1.5E+30"}, LabelCase{-1e7, "-1E+07"},
                                         LabelCase{3.4e38, "3.4E+38"}));

} // namespace
} // namespace gradijent::geometry
