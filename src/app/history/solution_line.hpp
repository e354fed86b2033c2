#pragma once

#include "solver/iteration_history.hpp"

#include <string>

namespace gradijent {

// The line under the plot: the last point of the run and whether it keeps the
// constraints, "Rjesenje: (X,Y)=0.66667 ; -0.33333   Sva ogranicenja su ispunjena.";
// empty for a run without points.
std::string SolutionLine(const IterationHistory& history);

} // namespace gradijent
