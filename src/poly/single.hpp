#pragma once

// Single/extended arithmetic: every stored number is a float, every expression
// is evaluated in long double (x87 extended) and rounded once when stored.

namespace gradijent {

// Rounds an extended value to Single as a store does; a NaN raises the invalid
// operation fault and a value beyond the range of Single raises the overflow fault.
float StoreSingle(long double value);

// base to the power exponent by repeated squaring in extended precision;
// exponent 0 gives 1, also for base 0. An extended overflow raises the fault.
long double PowerExt(long double base, unsigned exponent);

// numerator / denominator in extended precision; a zero denominator raises
// "division by zero", or "invalid operation" when the numerator is 0 too.
long double DivideExt(long double numerator, long double denominator);

} // namespace gradijent
