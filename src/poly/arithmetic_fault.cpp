/*
 * Maps each fault kind to its fixed message and throws it as an ArithmeticFault. The exception's
 * constructor asks FaultText for the message, so both always agree.
 */
#include "poly/arithmetic_fault.hpp"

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

} // namespace gradijent
