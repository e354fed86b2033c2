// A run made of a recorded history, for the windows that take a run whole: its ending's
// reason, and the task and result texts the procedure's heading and ending show.
#pragma once

#include "analysis/procedure/procedure_text.hpp"
#include "solver/run.hpp"

namespace gradijent::test {

inline Run RunOf(const IterationHistory& history, EndingReason reason = EndingReason::Converged,
                 const ProcedureTask& texts = {}) {
    Run run;
    run.history = history;
    run.ending.reason = reason;
    run.task = texts.task;
    run.solution = texts.solution;
    run.iterations = texts.iterations;
    return run;
}

} // namespace gradijent::test
