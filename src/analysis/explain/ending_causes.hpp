#pragma once

#include "solver/run.hpp"
#include "solver/task.hpp"

#include <string>
#include <vector>

namespace gradijent {

// The causes an explanation of a run's ending names, each read from what the run did.

// Whether K has the sign that rewards a violation for the task's sense (positive for
// max, negative for min).
bool SignWorksAgainst(const Task& task);

// The constant's text with the other sign: "-10" for "10", "10" for "-10".
std::string OppositeSign(const std::string& constant);

bool ConstantIsZero(const Task& task);

// Why the appended penalties did not bring the run back inside, as a fact and an advice:
// K=0 or K of the sign that rewards the violation. Empty when no penalty was appended or
// K punishes as it should.
std::vector<std::string> PenaltyCause(const Run& run);

// That an unbounded task has no optimum that another start or constant could find.
std::string NoOptimumLine(const Task& typed);

// Why the line polynomial F(h) of the step that faulted with a division by zero has no
// h^2 term.
std::string NoSquareTermCause(const Run& run);

} // namespace gradijent
