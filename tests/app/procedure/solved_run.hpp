// A solved task as the procedure's window takes it: its texts and its history, shared.
#pragma once

#include "analysis/procedure/iteration_working.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <memory>

namespace gradijent::test {

struct Solved {
    ProcedureTask task;
    std::shared_ptr<const IterationHistory> history;
};

inline Solved SolveTask(const Task& task, long maxIterations = kDefaultMaxIterations) {
    SolveOptions options;
    options.maxIterations = maxIterations;
    const Run run = Solve(task, options);
    return {ProcedureTaskOf(run), std::make_shared<const IterationHistory>(run.history)};
}

// Max -X^2+Y under X+Y<=0.5 from (0.5, 0) with K = 0: every point violates the constraint,
// every iteration appends a penalty, and the run goes on until a bound stops it.
inline Task PenaltyEveryIteration() {
    return TaskWith("-X^2+Y", {"X+Y<=0.5"}, "0.5", "0", "0", "0", true);
}

} // namespace gradijent::test
