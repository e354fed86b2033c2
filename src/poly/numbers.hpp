#pragma once

#include "poly/extended.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace gradijent {

// A Single written with exactly five decimals, "." as the separator, a leading
// "-" for every negative value (also one that rounds to zero, and -0), no "+",
// no blanks. Rounding: the 18-significant-digit decimal expansion, rounded at
// the fifth decimal with halves away from zero. Magnitudes of 10^36 or more are
// written in scientific notation, 1.23457E+36.
std::string NumberText(float value);

// Below this magnitude value * 10^5 + 0.5 is exact even in double: a Single has
// 24 significant bits, 10^5 needs 17, and the sum stays below 2^52.
inline constexpr double kFiveDecimalExactLimit = 4.0e10;

// The five-decimal digits NumberText writes for a magnitude below that limit, as
// one whole number: |v| * 10^5 rounded half away from zero.
inline std::uint64_t FiveDecimalUnits(double magnitude) {
    const double scaled = magnitude * 100000.0;
    return static_cast<std::uint64_t>(scaled + 0.5);
}

// A text as an extended-precision number. Accepted: leading blanks, an optional
// sign, digits with at most one ".", optionally E or e with an optional sign and
// at least one digit, then the end. The empty text, a lone sign and a lone point
// give 0. At the first character that does not fit the conversion stops, and
// the result is the whole number formed by the mantissa digits read so far,
// without sign, point or exponent: 1.2.3 gives 12, -2,5 gives 2, 2.5X gives 25.
Extended ReadNumber(std::string_view text);

// Removes every character of code 0 to 32 from both ends.
std::string Trim(std::string_view text);

} // namespace gradijent
