#pragma once

// Decimal to extended precision by exact integer arithmetic, correctly rounded
// to nearest even, with no locale and no dependence on the C library's
// long double: the same bits on every platform.

#include "poly/soft_extended.hpp"

#include <string_view>

namespace gradijent {

// The nonnegative value digits × 10^exponent10 rounded once to extended
// precision; digits holds only '0' to '9'. Beyond the range the result is
// infinite, below half the smallest denormal it is +0.
SoftExtended DecimalToExtended(std::string_view digits, long long exponent10);

} // namespace gradijent
