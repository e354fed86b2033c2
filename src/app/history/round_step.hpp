#pragma once

namespace gradijent {

// A step of multiplier * 10^exponent. Multiples are formed as k * multiplier divided by
// a power of ten when the exponent is negative, since 0.1 has no exact double and
// 3 * 0.1 would be 0.30000000000000004 where 3 / 10 is the double nearest 0.3.
struct RoundStep {
    double multiplier = 1.0;
    int exponent = 0;

    double Value() const { return Multiple(1.0); }
    double Multiple(double k) const;
};

// The exponent of the power of ten at or below a positive value.
int DecadeOf(double value);

} // namespace gradijent
