#pragma once

#include <string>

namespace gradijent {

// Every message the solve command can show in an information box. The texts stand in
// one table (SolverMessageText); a "\r" starts a new line in the box.
enum class SolverMessage {
    FieldEmpty,          // a task field is empty
    TooManyConstraints,  // more than four constraint lines
    ObjectiveMalformed,  // a term of the objective is not one of the allowed forms
    ObjectiveTooLong,    // the objective has more terms than allowed
    ConstraintMalformed, // constraint `number` is not a linear line with one relation
    ConstraintTooLong,   // constraint `number` has more terms than allowed
    StartXMalformed,
    StartYMalformed,
    AccuracyMalformed,
    ConstantMalformed,
    StartOutside,   // the start point violates a constraint
    Diverged,       // the change grew
    IterationBound, // `number` is the bound on the iterations
    TermBound,      // `number` is the bound on the terms of the objective
    Cancelled,      // the user asked to stop
    OutOfMemory,    // shown like an arithmetic fault, in the error box
};

// The text of a message; `number` fills the messages that name a constraint or a bound.
std::string SolverMessageText(SolverMessage message, long number = 0);

} // namespace gradijent
