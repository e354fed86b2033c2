#pragma once

#include "solver/solve.hpp"

#include <nlohmann/json.hpp>

namespace gradijent::web {

// The page's study of the penalty constant: the task solved once per K, one after another
// (the page's worker has no threads).
//
// Request: the task's fields as texts (objective, constraints, x0, y0, accuracy), maximize,
// and "constants": the list as typed ("" or absent: the default list for max or min);
// "paths": true adds each run's path.
// Answer: {"refused": the message for a bad list} or {"constants": [K...], "rows": the
// rows as gradijent-cli study --json writes them, "plot": [{"constant", "magnitude",
// "distance" (a number or null), "iterations" (a number), "ending", "punishing"}],
// "reference": the true optimum's line, "summary": the sentence, "defaultConstants",
// with "paths": [{"constant", "ending", "points": [x0, y0, x1, y1, ...]}] when asked}.
nlohmann::ordered_json StudyAnswer(const nlohmann::ordered_json& request,
                                   const SolveOptions& options);

} // namespace gradijent::web
