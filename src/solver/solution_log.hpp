#pragma once

#include "solver/task_window.hpp"
#include "solver/working_task.hpp"

namespace gradijent {

inline constexpr const char* kRuleLine =
    "---------------------------------------------------------";
inline constexpr const char* kFillerLine = ". . .      . . .";

// Clears the log and writes the start point, its value, gradient and step.
void WriteStartBlock(TaskWindow& window, const WorkingTask& task);
// The new point and value of iteration 1.
void WriteFirstIterationBlock(TaskWindow& window, const WorkingTask& task);
// Iteration 1 did not meet the stopping rule.
void WriteContinuationBlock(TaskWindow& window, const WorkingTask& task);
// The normal ending in iteration task.Iteration.
void WriteEndBlock(TaskWindow& window, const WorkingTask& task);

// Edit2 := the solution text; Edit7 := the iteration count.
void WriteSolution(TaskWindow& window, const WorkingTask& task);

} // namespace gradijent
