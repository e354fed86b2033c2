#pragma once

#include "solver/run.hpp"
#include "solver/solve_engine.hpp"
#include "solver/solve_limits.hpp"
#include "solver/step_at.hpp"
#include "solver/task.hpp"
#include "solver/working_task.hpp"

#include <functional>

namespace gradijent {

// The moments at which SolveOptions::observe sees the working task.
enum class SolveMoment {
    StepComputed,      // gradient, line texts and step at the current point
    Moved,             // the new point, FNext and the change
    PenaltiesAppended, // the objective after the penalty step
};

struct SolveOptions {
    long maxIterations = kDefaultMaxIterations;
    long maxTerms = kDefaultMaxTerms;
    // Polled once per iteration with the iteration count, and every few thousand terms
    // inside a long step; true stops the solve. A solve on a worker thread reads an
    // atomic flag here.
    std::function<bool(long iteration)> cancelRequested;
    // Whether the run's history receives every point; the texts written are the same
    // either way, and a run without it keeps no memory per iteration.
    bool recordHistory = true;
    // For tests: sees the working task at each moment, so that what the run
    // computed can be compared with what is recomputed from the history. Only the
    // literal engine writes LineX, LineY and LineText.
    std::function<void(SolveMoment, const WorkingTask&)> observe;
    // The literal engine is the reference; the fast one gives the same results.
    SolveEngineKind engine = SolveEngineKind::Fast;
    // Told once per iteration that goes on, just before the cancel poll: the
    // iteration, the terms of the objective and |dF|.
    std::function<void(long iteration, long objectiveTerms, float change)> progress;
};

// |next - previous| as the run keeps it: the difference stored as a Single, then its sign dropped.
float ValueChange(float next, float previous);

// The solve command on a task as typed: the run with everything it wrote and showed, in
// order, its history and its ending. It touches nothing else, so it may run on any thread.
Run Solve(const Task& task, const SolveOptions& options = {});

} // namespace gradijent
