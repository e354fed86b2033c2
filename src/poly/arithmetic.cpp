/*
 * Does the checked arithmetic behind the evaluation and turns its failures into ArithmeticFault
 * exceptions. Powers and quotients stay in Extended; an infinite quotient is passed on and becomes
 * a fault only when it is stored as a Single.
 */
#include "poly/arithmetic.hpp"

#include <cmath>

namespace gradijent {

const char* FaultText(FaultKind kind) {
    switch (kind) {
    case FaultKind::InvalidOperation:
        return "Invalid floating point operation";
    case FaultKind::DivisionByZero:
        return "Floating point division by zero";
    case FaultKind::Overflow:
        return "Floating point overflow";
    }
    return "Invalid floating point operation";
}

void RaiseFault(FaultKind kind) {
    throw ArithmeticFault(kind);
}

void RaiseStoreFault(float stored) {
    RaiseFault(std::isnan(stored) ? FaultKind::InvalidOperation : FaultKind::Overflow);
}

// For exponent 5, binary 101, the result takes base, skips its square, then takes its fourth
// power.
Extended PowerExtGeneral(Extended base, unsigned exponent) {
    // Right-to-left binary powering: the result picks up the running square at
    // every set bit, in this order, so the roundings are those of the method.
    Extended result(1);
    Extended square = base;
    while (exponent != 0) {
        if ((exponent & 1U) != 0) {
            result = result * square;
        }
        exponent >>= 1U;
        // No squaring after the last bit: that square would go unused and could overflow for
        // nothing.
        if (exponent != 0) {
            square = square * square;
        }
    }
    // Infinity is a fault only if it arose here; an infinite base may pass through.
    if (IsInf(result) && !IsInf(base)) {
        RaiseFault(FaultKind::Overflow);
    }
    return result;
}

Extended DivideExt(Extended numerator, Extended denominator) {
    if (denominator == Extended(0)) {
        RaiseFault(numerator == Extended(0) || IsNaN(numerator) ? FaultKind::InvalidOperation
                                                                : FaultKind::DivisionByZero);
    }
    const Extended quotient = numerator / denominator;
    // Catches a NaN operand and infinity divided by infinity.
    if (IsNaN(quotient)) {
        RaiseFault(FaultKind::InvalidOperation);
    }
    return quotient;
}

} // namespace gradijent
