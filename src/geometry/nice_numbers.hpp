#pragma once

#include <string>
#include <vector>

namespace gradijent::geometry {

// A round step of multiplier * 10^exponent. Multiples are formed as k * multiplier divided
// by a power of ten when the exponent is negative, since 0.1 has no exact double and
// 3 * 0.1 would be 0.30000000000000004 where 3 / 10 is the double nearest 0.3.
struct NiceStep {
    double multiplier = 1.0;
    int exponent = 0;

    double Value() const { return Multiple(1.0); }
    double Multiple(double k) const;
    // The multiples of the step inside [low, high], or strictly inside when !closed;
    // none when there would be more than `most`.
    std::vector<double> MultiplesIn(double low, double high, bool closed, std::size_t most) const;
};

// The roundest step for about `wanted` pieces of [low, high]: the smallest step of
// 1, 2 or 5 times a power of ten that is at least (high - low) / wanted.
NiceStep NiceStepFor(double low, double high, int wanted);

// Round tick positions (multiples of 1, 2 or 5 times a power of ten) inside [low, high],
// about 'wanted' of them; none for an empty or non-finite range.
std::vector<double> AxisTicks(double low, double high, int wanted);

constexpr int kFewestContourLevels = 10;
constexpr int kMostContourLevels = 15;

// Between kFewestContourLevels and kMostContourLevels equally spaced values strictly
// inside (low, high), on a round step where one fits; none when the range is empty or
// not finite (a constant objective has no contour lines).
std::vector<double> ContourLevels(double low, double high);

// A tick or contour label: the number as the log writes it (NumberText) without the
// trailing zeros, "2.5" for 2.50000 and "10" for 10.00000; magnitudes below 0.0001 or
// of 10^7 and more in a short scientific form, "1.5E+30", since a fixed form of them is
// either all zeros or too long for a label.
std::string LabelText(double value);

} // namespace gradijent::geometry
