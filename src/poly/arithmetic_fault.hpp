#pragma once

#include <stdexcept>
#include <string>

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

} // namespace gradijent
