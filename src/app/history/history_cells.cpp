/*
 * Turns one row of the history into cell texts, and gives the column titles. Which cells stay
 * blank depends on the row: the first has no change, and one without row.left has no gradient or
 * step.
 */
#include "app/history/history_cells.hpp"

#include "poly/numbers.hpp"

namespace gradijent {

const std::array<std::string, kHistoryColumnCount>& HistoryColumnTitles() {
    // The order must follow the values of HistoryColumn, because GrafikWindow uses those values as
    // section numbers and looks titles up by the same numbers.
    static const std::array<std::string, kHistoryColumnCount> titles{
        "k", "X", "Y", "F", "|dF|", "dx", "dy", "h", "narusena ogranicenja", "clanova funkcije"};
    return titles;
}

std::string HistoryCellText(const HistoryRow& row, HistoryColumn column) {
    switch (column) {
    case HistoryColumn::K:
        return std::to_string(row.k);
    case HistoryColumn::X:
        return NumberText(row.x);
    case HistoryColumn::Y:
        return NumberText(row.y);
    case HistoryColumn::F:
        return NumberText(row.value);
    case HistoryColumn::Change:
        return row.k == 0 ? std::string() : NumberText(row.change);
    case HistoryColumn::GradX:
        return row.left ? NumberText(row.gradX) : std::string();
    case HistoryColumn::GradY:
        return row.left ? NumberText(row.gradY) : std::string();
    case HistoryColumn::Step:
        return row.left ? NumberText(row.step) : std::string();
    case HistoryColumn::Violated:
        return ViolatedText(row.violated);
    case HistoryColumn::Terms:
        return std::to_string(row.objectiveTerms);
    }
    // Reached only for a value that is none of the enumerators.
    return {};
}

} // namespace gradijent
