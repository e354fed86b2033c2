#pragma once

#include "analysis/study/penalty_study.hpp"

#include <array>
#include <string>

namespace gradijent {

enum class StudyColumn { Constant, Ending, Iterations, Solution, F, Violation, Distance };
constexpr int kStudyColumnCount = 7;

// The titles of the study's table, for the desktop's table and the command line's.
const std::array<std::string, kStudyColumnCount>& StudyColumnTitles();

// One cell: K as typed in the list, the ending's word, the result texts as solve writes
// them, the numbers as the log writes them ("" where the run has none).
std::string StudyCellText(const StudyRow& row, StudyColumn column);

// The reference line of the study's task: the true optimum, or that there is none;
// "" when the fields were refused.
std::string StudyReferenceLine(const PenaltyStudy& study);

} // namespace gradijent
