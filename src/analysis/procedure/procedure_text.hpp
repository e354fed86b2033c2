#pragma once

#include "solver/iteration_history.hpp"
#include "solver/run.hpp"

#include <string>
#include <vector>

namespace gradijent {

// The task as the user typed it and the result fields as the solve left them.
struct ProcedureTask {
    std::string objective;
    std::vector<std::string> constraints;
    std::string x0;
    std::string y0;
    std::string accuracy;
    std::string constant;
    bool maximize = false;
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
