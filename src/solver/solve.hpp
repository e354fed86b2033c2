#pragma once

#include "solver/iteration_history.hpp"
#include "solver/solve_engine.hpp"
#include "solver/task_window.hpp"

#include <functional>

namespace gradijent {

enum class SolveOutcome {
    Refused,   // empty field, invalid input or a start point outside the constraints
    Ended,     // the stopping rule was met
    Diverged,  // the change grew from one iteration to the next
    Stopped,   // the iteration bound was reached
    Cancelled, // the user asked to stop
    Faulted,   // an arithmetic fault ended the command
};

struct SolveOptions {
    long maxIterations = 100000;
    // Polled once per iteration with the iteration count; true stops the solve.
    std::function<bool(long iteration)> cancelRequested;
    // When set, receives every point of the run; the texts written are the same.
    IterationHistory* history = nullptr;
    // The literal engine is the reference; the fast one gives the same results.
    SolveEngineKind engine = SolveEngineKind::Fast;
};

// The "&Izracunaj" command on a window's fields.
SolveOutcome IzracunajClick(TaskWindow& window, const SolveOptions& options = {});

} // namespace gradijent
