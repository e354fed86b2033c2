#pragma once

#include "analysis/check/working_check.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gradijent {

// A class's workings graded against a set: which task each working names, and the marks
// of its check.

// The marks of one checked working.
struct WorkingGrade {
    long right = 0;
    long consistent = 0;
    long wrong = 0;
    std::optional<FirstError> firstError;
    int score = 0;
};

// 100 * (right + consistent / 2) / (every number judged), rounded half up to a whole
// number; 0 when no number was given. A consistent number is the method applied well to
// an earlier mistake, so it earns half of a right one. Whole numbers only.
int WorkingScore(long right, long consistent, long wrong);

WorkingGrade GradeWorking(const WorkingCheck& check);

// The task a working file names, and the working's text without a naming first line.
struct NamedWorking {
    std::string task;      // empty: no task of the set is named
    std::string namedTask; // what the file named, when it is not in the set
    std::string sheetText; // the text to read as a working
    long linesRemoved = 0; // 1 when the naming first line was taken out
};

// The naming rule. The file name: "v" then digits at its start ("v07-ana.csv" names v07)
// when that prefix is one of the set's names. Otherwise a first line "zadatak: NAME"
// (blanks around the name allowed) names the task. A first line "zadatak: ..." is never
// read as part of the working.
NamedWorking NameWorking(std::string_view fileName, std::string_view text,
                         const std::vector<std::string>& setNames);

} // namespace gradijent
