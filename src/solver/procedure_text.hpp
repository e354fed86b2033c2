#pragma once

#include "solver/iteration_history.hpp"
#include "solver/memory_window.hpp"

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
    std::string solution;   // Edit2
    std::string iterations; // Edit7
};

// The task and the result fields of a window after its solve.
ProcedureTask ProcedureTaskOf(const MemoryWindow& window);

// The whole procedure for reading or handing in: the task, the working of
// iterations first..last (cut to those the run reached) and the result.
std::vector<std::string> ProcedureLines(const ProcedureTask& task, const IterationHistory& history,
                                        long first, long last);

} // namespace gradijent
