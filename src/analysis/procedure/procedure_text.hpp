#pragma once

#include "solver/iteration_history.hpp"
#include "solver/run.hpp"
#include "solver/task.hpp"

#include <string>
#include <vector>

namespace gradijent {

// The task a run was solved from and the result fields as the solve left them.
struct ProcedureTask {
    // Min until a run gives it: a procedure without a run has no sense of its own.
    Task task = {"", {}, "", "", "", "", false};
    std::string solution; // the result texts the run wrote
    std::string iterations;
};

// The task as the intake left it and the result texts of a run.
ProcedureTask ProcedureTaskOf(const Run& run);

// The whole procedure for reading or handing in: the task, the working of
// iterations first..last (cut to those the run reached) and the result.
std::vector<std::string> ProcedureLines(const ProcedureTask& task, const IterationHistory& history,
                                        long first, long last);

} // namespace gradijent
