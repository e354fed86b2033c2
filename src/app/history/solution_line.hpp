#pragma once

#include "solver/iteration_history.hpp"
#include "solver/solve.hpp"

#include <string>

namespace gradijent {

// The line under the plot: the last point of the run and whether it keeps the
// constraints, "Rjesenje: (X,Y)=0.66667 ; -0.33333   Sva ogranicenja su ispunjena.".
// A run that did not end by the stopping rule has no solution, only a last point:
// "Zadnja tacka: (X,Y)=...". Empty for a run without points.
std::string SolutionLine(const IterationHistory& history,
                         SolveOutcome outcome = SolveOutcome::Ended);

} // namespace gradijent
