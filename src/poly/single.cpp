#include "poly/single.hpp"

#include "poly/arithmetic_fault.hpp"

#include <cmath>

namespace gradijent {

void RaiseStoreFault(float stored) {
    RaiseFault(std::isnan(stored) ? FaultKind::InvalidOperation : FaultKind::Overflow);
}

long double PowerExtGeneral(long double base, unsigned exponent) {
    // Right-to-left binary powering: the result picks up the running square at
    // every set bit, in this order, so the roundings are those of the method.
    long double result = 1.0L;
    long double square = base;
    while (exponent != 0) {
        if ((exponent & 1U) != 0) {
            result = result * square;
        }
        exponent >>= 1U;
        if (exponent != 0) {
            square = square * square;
        }
    }
    if (std::isinf(result) && !std::isinf(base)) {
        RaiseFault(FaultKind::Overflow);
    }
    return result;
}

long double DivideExt(long double numerator, long double denominator) {
    if (denominator == 0.0L) {
        RaiseFault(numerator == 0.0L || std::isnan(numerator) ? FaultKind::InvalidOperation
                                                              : FaultKind::DivisionByZero);
    }
    const long double quotient = numerator / denominator;
    if (std::isnan(quotient)) {
        RaiseFault(FaultKind::InvalidOperation);
    }
    return quotient;
}

} // namespace gradijent
