#pragma once

#include "solver/solve.hpp"

namespace gradijent::web {

// Options whose cancel asks the page (through Module.pollCancel) whether the user
// pressed "Prekini", and tells it how far the run has got.
SolveOptions CancelledByPage();

// Whether the page asks the work to stop at this iteration, as CancelledByPage's cancel.
bool StopByPage(long iteration);

// Tells the exercise worker (through Module.exerciseProgress) how far a generation has got.
void ReportExerciseProgress(int kept, long examined);

} // namespace gradijent::web
