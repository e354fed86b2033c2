#pragma once

#include "analysis/working_sheet.hpp"
#include "solver/run.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gradijent {

enum class CellVerdict {
    Right,      // the exact run's number
    Wrong,      // neither the run's number nor what the method makes of the student's own
    Consistent, // not the run's number, but what the method gives from the student's
                // previous numbers: an earlier mistake carried through correctly
};
// "right", "wrong", "consistent": the words of the JSON report.
const char* VerdictName(CellVerdict verdict);
// "tacno", "pogresno", "dosljedno": the words shown to the student.
const char* VerdictWord(CellVerdict verdict);

struct CheckOptions {
    // 0: a number is right when written at five decimals it is the log's text;
    // above 0: when it lies within this distance, for hand rounding.
    double tolerance = 0.0;
};

// A tolerance as typed: a number of at least 0 (point or comma); none otherwise.
std::optional<double> ReadTolerance(std::string_view text);

struct CellCheck {
    long k = 0;
    CheckColumn column = CheckColumn::X;
    std::string given;             // the student's text, trimmed
    std::optional<float> expected; // the exact run's number; none past the run's end
    std::optional<float> own;      // the method's number from the student's previous ones
    std::string ownFault;          // why there is no such number: the fault the method met
    CellVerdict verdict = CellVerdict::Right;
};

// The working of the iteration where the first wrong number belongs, as lines,
// with one piece marked: the first place where the student's number parts from
// what the method computes from their own previous numbers.
struct MarkedWorking {
    std::vector<std::string> lines;
    std::size_t line = 0;   // the marked line
    std::size_t begin = 0;  // and the marked characters in it
    std::size_t length = 0; // 0: nothing marked
    std::string note;       // the student's number, the method's, and what differs
};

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
