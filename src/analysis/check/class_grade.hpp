#pragma once

#include "analysis/check/working_check.hpp"
#include "analysis/check/working_grade.hpp"
#include "analysis/check/working_sheet.hpp"
#include "solver/task.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gradijent {

// A class's workings graded against a set's tasks, as the companion's `grade` and the
// desktop's "Pregledaj radove..." both do it.

struct ClassGrading {
    // The set or the workings folder cannot be read: the Bosnian message, and no rows.
    std::optional<std::string> problem;
    // One row per file of the workings folder, in the order of the file names.
    std::vector<GradedWorking> rows;
    bool cancelled = false; // stopped between files; the rows graded so far are kept
};

// How far the grading got, and whether to stop; either may be empty.
struct ClassGradeProgress {
    std::function<bool()> cancel;
    std::function<void(long graded, long files)> report;
};

// Grades every file of the workings folder against the set in setDir (its imenaZad.txt):
// each task of the set is read and solved once, with its stored sense (max when the file
// has none); each file names its task as NameWorking says.
ClassGrading GradeClass(const std::filesystem::path& setDir,
                        const std::filesystem::path& workingsDir,
                        const ClassGradeProgress& progress = {});

} // namespace gradijent
