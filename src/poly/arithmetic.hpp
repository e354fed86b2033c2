#pragma once

#include "poly/extended.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

// Single/extended arithmetic: every stored number is a float, every expression
// is evaluated in Extended and rounded once when stored.

namespace gradijent {

// The three faults of the method's arithmetic. Each ends the running command
// and is shown to the user with exactly this text.
enum class FaultKind { InvalidOperation, DivisionByZero, Overflow };

const char* FaultText(FaultKind kind);

class ArithmeticFault : public std::runtime_error {
  public:
    explicit ArithmeticFault(FaultKind kind) : std::runtime_error(FaultText(kind)), kind_(kind) {}
    FaultKind kind() const { return kind_; }

  private:
    FaultKind kind_;
};

[[noreturn]] void RaiseFault(FaultKind kind);

// Raises the fault of a store whose result is not a finite Single.
[[noreturn]] void RaiseStoreFault(float stored);

// Rounds an extended value to Single as a store does; a NaN raises the invalid
// operation fault and a value beyond the range of Single raises the overflow fault.
// Inline: it runs after every addition of every evaluation.
inline float StoreSingle(Extended value) {
    // A NaN stays a NaN and an out-of-range value becomes infinite in the store,
    // so one test of the stored Single finds both.
    const float stored = static_cast<float>(value);
    if (!std::isfinite(stored)) [[unlikely]] {
        RaiseStoreFault(stored);
    }
    return stored;
}

// base to the power exponent by repeated squaring in extended precision;
// exponent 0 gives 1, also for base 0. An extended overflow raises the fault.
Extended PowerExtGeneral(Extended base, unsigned exponent);
inline Extended PowerExt(Extended base, unsigned exponent) {
    // The exponents of the notation's terms, without the loop; the same products.
    switch (exponent) {
    case 0:
        return Extended(1);
    case 1:
        return base;
    case 2:
        return base * base;
    default:
        return PowerExtGeneral(base, exponent);
    }
}

// numerator / denominator in extended precision; a zero denominator raises
// "division by zero", or "invalid operation" when the numerator is 0 too.
Extended DivideExt(Extended numerator, Extended denominator);

} // namespace gradijent
