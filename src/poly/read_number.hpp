#pragma once

#include <string_view>

namespace gradijent {

// A text as an extended-precision number. Accepted: leading blanks, an optional
// sign, digits with at most one ".", optionally E or e with an optional sign and
// at least one digit, then the end. The empty text, a lone sign and a lone point
// give 0. At the first character that does not fit the conversion stops, and
// the result is the whole number formed by the mantissa digits read so far,
// without sign, point or exponent: 1.2.3 gives 12, -2,5 gives 2, 2.5X gives 25.
long double ReadNumber(std::string_view text);

} // namespace gradijent
