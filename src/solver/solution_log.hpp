#pragma once

#include "solver/run.hpp"
#include "solver/working_task.hpp"

namespace gradijent {

inline constexpr const char* kRuleLine =
    "---------------------------------------------------------";
inline constexpr const char* kFillerLine = ". . .      . . .";

// Clears the log and writes the start point, its value, gradient and step.
void WriteStartBlock(Run& run, const WorkingTask& task);
// The new point and value of iteration 1.
void WriteFirstIterationBlock(Run& run, const WorkingTask& task);
// Iteration 1 did not meet the stopping rule.
void WriteContinuationBlock(Run& run, const WorkingTask& task);
// The normal ending in iteration task.Iteration.
void WriteEndBlock(Run& run, const WorkingTask& task);

// The two result texts: the solution and the iteration count.
void WriteSolution(Run& run, const WorkingTask& task);

} // namespace gradijent
