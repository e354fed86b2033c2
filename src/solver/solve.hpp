#pragma once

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
};

// The "&Izracunaj" command on a window's fields.
SolveOutcome IzracunajClick(TaskWindow& window, const SolveOptions& options = {});

} // namespace gradijent
