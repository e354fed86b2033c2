/*
 * Computes multiples of a decimal step and the decade a value lies in.
 */
#include "app/history/round_step.hpp"

#include <cmath>

namespace gradijent {

double RoundStep::Multiple(double k) const {
    const double scaled = k * multiplier;
    const double result =
        exponent >= 0 ? scaled * std::pow(10.0, exponent) : scaled / std::pow(10.0, -exponent);
    // -0 would be labelled "-0".
    return result == 0.0 ? 0.0 : result;
}

// Floor matters below 1: 0.05 has a logarithm near -1.3 and gives -2, where truncation would give
// -1.
int DecadeOf(double value) {
    return static_cast<int>(std::floor(std::log10(value)));
}

} // namespace gradijent
