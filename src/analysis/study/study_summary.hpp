#pragma once

#include "analysis/study/penalty_study.hpp"

#include <optional>
#include <string>

namespace gradijent {

// The row of the best trade-off: among the runs that met the stopping rule with a K of
// the punishing sign, the least distance from the true optimum times iterations (a ten
// times nearer point is worth ten times the iterations); ties go to fewer iterations,
// then to the smaller |K|. None without such a run or without a true optimum.
std::optional<std::size_t> BestTradeOff(const PenaltyStudy& study);

// The row from whose |K| on every run with the punishing sign diverged (the rows taken
// by |K|); none when the largest |K| of that sign did not diverge.
std::optional<std::size_t> DivergesFrom(const PenaltyStudy& study);

// What the study shows for its task, in a few sentences for the line under the plot.
std::string StudySummary(const PenaltyStudy& study);

} // namespace gradijent
