#pragma once

// The method's extended precision: a 64-bit significand, round to nearest even
// on every operation, the x87 exponent range and signed zeros. Every expression
// of the core is evaluated in this type and rounded to Single when stored.

namespace gradijent {

using Extended = long double;

} // namespace gradijent
