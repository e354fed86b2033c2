#pragma once

#include "analysis/check/working_grade.hpp"

#include <string>
#include <vector>

namespace gradijent {

// The class summary's text, as the companion's grade --out NAME.pdf and the page print it:
// the first block is the table (one line per graded working, then the refused files with
// their reason), then one block per graded working with every judged number and the
// marked working of its first error.
inline constexpr const char* kGradeSummaryTitle = "Pregled radova";
std::vector<std::vector<std::string>> GradeSummaryBlocks(const std::vector<GradedWorking>& rows);

} // namespace gradijent
