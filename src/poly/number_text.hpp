#pragma once

#include <string>

namespace gradijent {

// A Single written with exactly five decimals, "." as the separator, a leading
// "-" for every negative value (also one that rounds to zero, and -0), no "+",
// no blanks. Rounding: the 18-significant-digit decimal expansion, rounded at
// the fifth decimal with halves away from zero. Magnitudes of 10^36 or more are
// written in scientific notation, 1.23457E+36.
std::string NumberText(float value);

} // namespace gradijent
