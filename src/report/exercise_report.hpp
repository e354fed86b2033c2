#pragma once

#include "analysis/exercises/exercise_set.hpp"

#include <nlohmann/json.hpp>

namespace gradijent {

// One task of a set as the summary gives it: name, maximize, objective, constraints, x0,
// y0, accuracy, constant, iterations, solution, optimum; texts as the task file and the
// log write them.
nlohmann::ordered_json ExerciseSummaryJson(const Exercise& exercise);

// The summary of a set: one object per task, in order.
nlohmann::ordered_json ExerciseSummaryArray(const ExerciseSet& set);

// Everything the web page makes of a set: whether it is complete, how many candidates it
// took, the summary, the CSV and the lines and titles of both sheets.
nlohmann::ordered_json ExerciseSetJson(const ExerciseSet& set);

} // namespace gradijent
