#pragma once

#include "analysis/study/penalty_study.hpp"

#include <nlohmann/json.hpp>

namespace gradijent {

// A study as a JSON array, one object per constant in the study's order: constant,
// ending, iterations, solution, f, violation, distance. The texts are those of the
// solve's result fields; the numbers are written as the log writes them, null where
// the run has none.
nlohmann::ordered_json StudyRowsJson(const PenaltyStudy& study);

} // namespace gradijent
