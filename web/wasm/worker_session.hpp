#pragma once

#include "analysis/practice/practice_session.hpp"
#include "solver/run.hpp"
#include "solver/task.hpp"

#include <optional>

namespace gradijent::web {

// What one module instance keeps between the page's calls, in one place: the last run
// it solved (the working and the procedure are asked for after the solve, so the history
// is not sent back and forth), the check's run of its task (the check is asked again at
// every keystroke), the count of exercise sets written (each in a folder of its own), and
// the practice session under way.
struct WorkerSession {
    std::optional<Run> lastRun;
    std::optional<Task> checkedTask;
    Run checkedRun;
    int exerciseSets = 0;
    std::optional<PracticeSession> practice;
};

// The module's one session.
WorkerSession& Session();

} // namespace gradijent::web
