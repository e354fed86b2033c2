#include "poly/round_trip.hpp"

#include "poly/arithmetic.hpp"
#include "poly/numbers.hpp"

#include <cmath>
#include <cstdint>

namespace gradijent {

float RoundTripThroughText(float value) {
    return StoreSingle(ReadNumber(NumberText(value)));
}

float RoundTripSingle(float value) {
    const bool negative = std::signbit(value); // NumberText writes "-" for -0 too
    const float magnitude = negative ? -value : value;
    if (!(magnitude < kRoundTripFastLimit)) {
        return RoundTripThroughText(value);
    }
    // The reading divides the text's whole number of 10^-5 units by 10^5 once,
    // correctly rounded.
    const std::uint64_t scaled = FiveDecimalUnits(magnitude);
    const Extended read = static_cast<Extended>(scaled) / static_cast<Extended>(100000);
    return StoreSingle(negative ? -read : read);
}

} // namespace gradijent
