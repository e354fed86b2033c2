/*
 * Turns one student's file into a grade against a set of tasks. GradeWorkingText finds the task
 * the file names, reads the rest as a sheet, fetches the solved run, checks the sheet and counts
 * the verdicts. Naming, reading and fetching can each end the work early, leaving a reason and no
 * grade. The SetRuns passed in is shared between calls and keeps the outcome per task, so later
 * files on the same task reuse it.
 */
#include "analysis/check/working_grade.hpp"

#include "poly/numbers.hpp"
#include "poly/term_arrays.hpp"
#include "solver/solve.hpp"
#include "storage/task_file.hpp"

#include <algorithm>

namespace gradijent {

int WorkingScore(long right, long consistent, long wrong) {
    const long judged = right + consistent + wrong;
    // Without this an empty working would divide by zero below.
    if (judged <= 0) {
        return 0;
    }
    // 100 * (2 right + consistent) / (2 judged), rounded half up in whole numbers.
    const long numerator = 100 * (2 * right + consistent);
    const long denominator = 2 * judged;
    // Adding half the divisor before the whole-number division rounds half up. One consistent and
    // three wrong numbers give numerator 100 and denominator 8, that is 12.5, and (200 + 8) / 16 =
    // 13.
    return static_cast<int>((2 * numerator + denominator) / (2 * denominator));
}

WorkingGrade GradeWorking(const WorkingCheck& check) {
    WorkingGrade grade;
    for (const CellCheck& cell : check.cells) {
        switch (cell.verdict) {
        case CellVerdict::Right:
            ++grade.right;
            break;
        case CellVerdict::Consistent:
            ++grade.consistent;
            break;
        case CellVerdict::Wrong:
            ++grade.wrong;
            break;
        }
    }
    grade.firstError = check.firstError;
    grade.score = WorkingScore(grade.right, grade.consistent, grade.wrong);
    return grade;
}

namespace {

constexpr std::string_view kNamingKey = "zadatak:";

// "v" and the digits after it at the start of the file name; empty when it has none.
std::string FileNamePrefix(std::string_view fileName) {
    // A name such as "vektor.csv" has no digit after the "v" and so yields no prefix.
    if (fileName.size() < 2 || fileName[0] != 'v' || !IsDigitChar(fileName[1])) {
        return {};
    }
    // Starts on the first digit and takes the whole run of digits: "v07-ana.csv" gives "v07",
    // while "v071.csv" gives "v071" and does not match a task v07.
    std::size_t end = 1;
    while (end < fileName.size() && IsDigitChar(fileName[end])) {
        ++end;
    }
    return std::string(fileName.substr(0, end));
}

bool InSet(const std::vector<std::string>& setNames, const std::string& name) {
    // The names are compared exactly, so "v7" does not find "v07".
    return std::find(setNames.begin(), setNames.end(), name) != setNames.end();
}

} // namespace

NamedWorking NameWorking(std::string_view fileName, std::string_view text,
                         const std::vector<std::string>& setNames) {
    NamedWorking named;
    named.sheetText = std::string(text);
    std::string fromLine;
    const std::size_t lineEnd = text.find_first_of("\r\n");
    // With no line break lineEnd is npos, and the substr takes the whole text as the first line.
    const std::string first = Trim(text.substr(0, lineEnd));
    if (first.starts_with(kNamingKey)) {
        fromLine = Trim(std::string_view(first).substr(kNamingKey.size()));
        // Stays at the end of the text when the naming line is the whole file, which leaves an
        // empty sheet text.
        std::size_t rest = text.size();
        if (lineEnd != std::string_view::npos) {
            // CR LF is one line break.
            rest = lineEnd + (text.substr(lineEnd, 2) == "\r\n" ? 2 : 1);
        }
        named.sheetText = std::string(text.substr(rest));
        named.linesRemoved = 1;
    }
    // The file name wins over the first line when both name a task of the set. The naming line has
    // been cut from the sheet text by then, whichever of the two decides.
    const std::string prefix = FileNamePrefix(fileName);
    if (!prefix.empty() && InSet(setNames, prefix)) {
        named.task = prefix;
    } else if (!fromLine.empty() && InSet(setNames, fromLine)) {
        named.task = fromLine;
    } else {
        // For the message, the name written in the file comes before the file name's prefix. With
        // neither, namedTask stays empty too, and the caller reports that no task was named.
        named.namedTask = !fromLine.empty() ? fromLine : prefix;
    }
    return named;
}

// An entry in runs_ means the task was already tried; an empty optional there marks a failure
// whose text is in reasons_, so a bad task is not read again for each file. The returned pointer
// stays valid while other tasks are added, because std::map does not move its elements, but it
// must not outlive this object.
const Run* SetRuns::RunOf(const std::string& name, std::string& reason) {
    auto found = runs_.find(name);
    if (found == runs_.end()) {
        const StorageResult read = ReadTaskFile(name, directory_);
        if (!read.done) {
            reasons_[name] = "zadatak " + name + ": " + read.Text();
            found = runs_.emplace(name, std::nullopt).first;
        } else {
            // The stored sense, as solve --task takes it.
            Run run = Solve(TaskOfStoredSense(read.task, true));
            // CheckWorking needs a history with a start row, so a run that ended before it is
            // stored as a failure with the ending's text.
            if (run.history.rows.empty()) {
                reasons_[name] = "zadatak " + name + ": " + run.ending.text;
                found = runs_.emplace(name, std::nullopt).first;
            } else {
                // Filled on this path alone, so TaskOf throws for a name whose run failed or was
                // not asked for.
                tasks_[name] = TaskOfStoredSense(read.task, true);
                found = runs_.emplace(name, std::move(run)).first;
            }
        }
    }
    if (!found->second) {
        reason = reasons_[name];
        return nullptr;
    }
    return &*found->second;
}

GradedWorking GradeWorkingText(std::string_view fileName, std::string_view text,
                               const std::vector<std::string>& setNames, SetRuns& runs) {
    GradedWorking graded;
    graded.file = std::string(fileName);
    const NamedWorking named = NameWorking(fileName, text, setNames);
    if (named.task.empty()) {
        graded.reason = named.namedTask.empty()
                            ? "ne navodi zadatak (ime fajla v07... ili prvi red \"zadatak: v07\")"
                            : "zadatak " + named.namedTask + " nije u skupu";
        return graded;
    }
    graded.task = named.task;
    SheetReading reading = ReadWorkingSheet(named.sheetText);
    if (reading.error) {
        // Line numbers of the file as the student sees it.
        if (reading.error->line > 0) {
            reading.error->line += named.linesRemoved;
        }
        graded.reason = SheetErrorText(*reading.error);
        return graded;
    }
    // RunOf writes its reason straight into the result, and leaves it untouched on success.
    const Run* run = runs.RunOf(named.task, graded.reason);
    if (run == nullptr) {
        return graded;
    }
    graded.solved = runs.TaskOf(named.task);
    graded.sheet = std::move(reading.sheet);
    // Reads the sheet from graded, since reading.sheet was moved from just above.
    graded.check = CheckWorking(*run, graded.sheet);
    graded.grade = GradeWorking(*graded.check);
    return graded;
}

} // namespace gradijent
