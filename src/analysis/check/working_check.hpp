#pragma once

#include "analysis/check/cell_check.hpp"
#include "analysis/check/working_sheet.hpp"
#include "solver/run.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gradijent {

// "right", "wrong", "consistent": the words of the JSON report.
const char* VerdictName(CellVerdict verdict);
// "tacno", "pogresno", "dosljedno": the words shown to the student.
const char* VerdictWord(CellVerdict verdict);

// A tolerance as typed: a number of at least 0 (point or comma); none otherwise.
std::optional<double> ReadTolerance(std::string_view text);

struct FirstError {
    long k = 0;
    CheckColumn column = CheckColumn::X;
    MarkedWorking working;
};

struct WorkingCheck {
    std::vector<CellCheck> cells; // every given number, by row, then X, Y, F, dx, dy, h
    std::optional<FirstError> firstError;

    bool AllAccepted() const { return !firstError.has_value(); }
};

// Whether a student's number is the method's number under the options.
bool NumbersAgree(double given, float value, const CheckOptions& options);

// Judges every number of the sheet against the run of the task; the run must have
// got past its start (its history has the start row).
WorkingCheck CheckWorking(const Run& run, const WorkingSheet& sheet,
                          const CheckOptions& options = {});

// One judged number as a line: "k=1 X=0.66667: tacno", with the right number
// after a wrong or consistent one.
std::string CellCheckLine(const CellCheck& cell);

// The working with a line of carets under the marked piece, then the note.
std::vector<std::string> MarkedWorkingText(const MarkedWorking& working);

} // namespace gradijent
