#pragma once

#include "analysis/check/working_check.hpp"
#include "analysis/check/working_sheet.hpp"
#include "solver/task.hpp"

#include <filesystem>
#include <map>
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

// The tasks of a set in its folder, each read and solved once with its stored sense,
// whatever number of students chose it.
class SetRuns {
  public:
    explicit SetRuns(std::filesystem::path directory) : directory_(std::move(directory)) {}

    // The run of the named task; nullptr, with the reason, when it cannot be judged against.
    const Run* RunOf(const std::string& name, std::string& reason);
    // The task of a run RunOf gave, as it was solved (with its stored sense).
    const Task& TaskOf(const std::string& name) const { return tasks_.at(name); }

  private:
    std::filesystem::path directory_;
    std::map<std::string, std::optional<Run>> runs_;
    std::map<std::string, Task> tasks_;
    std::map<std::string, std::string> reasons_;
};

// One working file graded against a set: the task it names, its check and marks, or the
// reason it was not graded. The command line and the page grade each file with it.
struct GradedWorking {
    std::string file;                  // the file's name among the workings
    std::string task;                  // the set's task it names; empty when none
    std::optional<WorkingCheck> check; // for the marked working
    std::optional<WorkingGrade> grade; // none: not graded, see reason
    std::optional<Task> solved;        // the task as it was solved (with its stored sense)
    WorkingSheet sheet;                // the working as read (without a naming first line)
    std::string reason;                // when there is no grade
};

GradedWorking GradeWorkingText(std::string_view fileName, std::string_view text,
                               const std::vector<std::string>& setNames, SetRuns& runs);

} // namespace gradijent
