#pragma once

#include "analysis/check/working_sheet.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace gradijent {

// The values of a judged number and of the marked working, apart from the check
// itself so that the error place can name them without including the check.

enum class CellVerdict {
    Right,      // the exact run's number
    Wrong,      // neither the run's number nor what the method makes of the student's own
    Consistent, // not the run's number, but what the method gives from the student's
                // previous numbers: an earlier mistake carried through correctly
};

struct CheckOptions {
    // 0: a number is right when written at five decimals it is the log's text;
    // above 0: when it lies within this distance, for hand rounding.
    double tolerance = 0.0;
};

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
    std::string reason;     // the likely slip ("clan +2Y^2 je izostavljen"), or ""
};

} // namespace gradijent
