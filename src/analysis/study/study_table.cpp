/*
 * Supplies the texts of the study's table: the column titles, the cell for a row and column, and
 * the line about the reference optimum. It computes no figures itself, but takes them from the row
 * and the study.
 */
#include "analysis/study/study_table.hpp"

#include "analysis/explain/ending_explanation.hpp"

namespace gradijent {

const std::array<std::string, kStudyColumnCount>& StudyColumnTitles() {
    // Built once, on the first call, so the returned reference stays valid. The titles stand in
    // the order of StudyColumn; a new column needs its title at the same place and a larger
    // kStudyColumnCount.
    static const std::array<std::string, kStudyColumnCount> titles{
        "K", "kraj", "iteracija", "rjesenje", "F", "narusenje", "udaljenost od optimuma"};
    return titles;
}

std::string StudyCellText(const StudyRow& row, StudyColumn column) {
    switch (column) {
    case StudyColumn::Constant:
        return std::to_string(row.constant);
    case StudyColumn::Ending:
        return StudyEndingWord(row.ending);
    case StudyColumn::Iterations:
        return row.iterations;
    case StudyColumn::Solution:
        return row.solution;
    case StudyColumn::F:
        return row.FText();
    case StudyColumn::Violation:
        return row.ViolationText();
    case StudyColumn::Distance:
        return row.DistanceText();
    }
    return {};
}

std::string StudyReferenceLine(const PenaltyStudy& study) {
    return study.reference ? ReferenceLine(study.optimum) : std::string();
}

} // namespace gradijent
