#pragma once

#include "analysis/exercises/exercise_request.hpp"

#include <string>
#include <vector>

namespace gradijent {

// The lines of a task's block on the task sheet: what a student needs to start.
std::vector<std::string> SheetLines(const Exercise& exercise);

// The lines of a task's block in the answer key: the task in one line, the solution, the
// iteration count, the true optimum and the working of the first two iterations.
std::vector<std::string> KeyLines(const Exercise& exercise);

// The heading of a page of the student sheet: the iterations and the kind in Bosnian
// words, never the seed.
std::string SheetTitle(const ExerciseRequest& request);
// The heading of a page of the key, with the seed and options that make the set again.
std::string KeyTitle(const ExerciseRequest& request);

// "max" or "min".
const char* SenseWord(const Task& task);
// "x0 ; y0", the start as the fields hold it.
std::string StartText(const Task& task);

// The summary of a set as CSV: a header line, then one line per task with its name,
// max or min, objective, constraints (joined by "; "), start, accuracy, K, iterations,
// solution and optimum; fields with a comma, a quote or a semicolon are quoted.
std::string ExerciseCsv(const std::vector<Exercise>& exercises);

} // namespace gradijent
