/*
 * Turns graded workings into blocks of text lines: a class table first, then a detailed block for
 * each working that has a grade. Rows without a grade appear only in the table, with their reason.
 * Graded rows keep their input order in both places.
 */
#include "analysis/check/grade_summary.hpp"

#include "analysis/check/working_check.hpp"

#include <algorithm>

namespace gradijent {

namespace {

// A cell of the table's monospaced line: at least one blank after its text.
std::string Padded(std::string text, std::size_t width) {
    // A text that fills its column still gets one blank, so "3" at width 7 takes 7 characters and
    // a 30-character name at width 27 takes 31.
    text.resize(std::max(text.size() + 1, width), ' ');
    return text;
}

// Needs a row with a grade, since it is dereferenced at once; the caller filters for that.
std::vector<std::string> StudentBlock(const GradedWorking& row) {
    const WorkingGrade& grade = *row.grade;
    std::vector<std::string> block = {"Rad " + row.file + ", zadatak " + row.task,
                                      "Tacno " + std::to_string(grade.right) + ", dosljedno " +
                                          std::to_string(grade.consistent) + ", pogresno " +
                                          std::to_string(grade.wrong) + ", bodovi " +
                                          std::to_string(grade.score)};
    if (row.check) {
        for (const CellCheck& cell : row.check->cells)
            block.push_back("    " + CellCheckLine(cell));
    }
    if (grade.firstError) {
        block.push_back("Prva greska: k=" + std::to_string(grade.firstError->k) + " " +
                        CheckColumnName(grade.firstError->column));
        for (const std::string& line : MarkedWorkingText(grade.firstError->working))
            block.push_back("    " + line);
    } else {
        block.push_back("Svi brojevi su tacni ili dosljedni.");
    }
    return block;
}

} // namespace

std::vector<std::vector<std::string>> GradeSummaryBlocks(const std::vector<GradedWorking>& rows) {
    std::vector<std::string> table = {"Rad                        Zadatak  Tacno  Dosljedno  "
                                      "Pogresno  Bodovi"};
    for (const GradedWorking& row : rows) {
        if (row.grade) {
            // Each width after the first is its heading plus two blanks, such as 7+2=9 for
            // Zadatak, so heading and widths must change together.
            table.push_back(Padded(row.file, 27) + Padded(row.task, 9) +
                            Padded(std::to_string(row.grade->right), 7) +
                            Padded(std::to_string(row.grade->consistent), 11) +
                            Padded(std::to_string(row.grade->wrong), 10) +
                            std::to_string(row.grade->score));
        }
    }
    // A second pass puts the refused files below all the graded ones.
    for (const GradedWorking& row : rows) {
        if (!row.grade)
            table.push_back("Nije pregledan: " + row.file + ": " + row.reason);
    }
    // The table is there even for empty input, as its heading alone.
    std::vector<std::vector<std::string>> blocks = {table};
    for (const GradedWorking& row : rows) {
        if (row.grade)
            blocks.push_back(StudentBlock(row));
    }
    return blocks;
}

} // namespace gradijent
