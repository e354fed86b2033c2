#pragma once

#include "solver/iteration_history.hpp"

#include <array>
#include <string>

namespace gradijent {

enum class HistoryColumn { K, X, Y, F, Change, GradX, GradY, Step, Violated, Terms };
constexpr int kHistoryColumnCount = 10;

// The titles of the table's columns; the same words as the header of the CSV export.
const std::array<std::string, kHistoryColumnCount>& HistoryColumnTitles();

// One cell of the table as the CSV export writes it: numbers by NumberText, no change
// at the start, no gradient or step at the point where the run ended.
std::string HistoryCellText(const HistoryRow& row, HistoryColumn column);

} // namespace gradijent
