#pragma once

#include "poly/numbers.hpp"

namespace gradijent {

// Magnitudes below this take the numeric round trip; from here on the text is
// written and read back. Below it NumberText writes FiveDecimalUnits, which the
// round trip takes without the text (4.0e10 is exact in a Single).
inline constexpr float kRoundTripFastLimit = static_cast<float>(kFiveDecimalExactLimit);
static_assert(static_cast<double>(kRoundTripFastLimit) == kFiveDecimalExactLimit);

// Whether NumberText writes the value with its fixed five decimals, which a
// text of terms can be cut into terms again; from 10^36 on it writes 1.23457E+36,
// whose "+" a later cut would take for a term boundary. No Single equals 10^36
// and 1.0e36f lies just below it.
inline bool WrittenInFixedNotation(float value) {
    return value <= 1.0e36f && value >= -1.0e36f;
}

// The Single that a finite value becomes when it is written with NumberText and
// read back with ReadNumber into a store: StoreSingle(ReadNumber(NumberText(v))),
// without the texts below kRoundTripFastLimit.
float RoundTripSingle(float value);

// The same through the texts, for every finite value; the reference of the above.
float RoundTripThroughText(float value);

} // namespace gradijent
