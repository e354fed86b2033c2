#include "analysis/check/class_grade.hpp"

#include "solver/solve.hpp"
#include "storage/stored_task.hpp"
#include "storage/task_file.hpp"
#include "storage/task_index.hpp"
#include "storage/text_file.hpp"

#include <algorithm>
#include <map>
#include <system_error>

namespace gradijent {

namespace {

// The set's tasks, each read and solved once, whatever number of students chose it.
class SetRuns {
  public:
    explicit SetRuns(std::filesystem::path directory) : directory_(std::move(directory)) {}

    // The run of the named task; nullptr with the reason when it cannot be judged against.
    const Run* RunOf(const std::string& name, std::string& reason) {
        auto found = runs_.find(name);
        if (found == runs_.end()) {
            const StorageResult read = ReadTaskFile(name, directory_);
            if (!read.done) {
                reasons_[name] = "zadatak " + name + ": " + read.Text();
                found = runs_.emplace(name, std::nullopt).first;
            } else {
                // The stored sense, as solve --task takes it.
                Run run = Solve(TaskOfStoredSense(read.task, true));
                if (run.history.rows.empty()) {
                    reasons_[name] = "zadatak " + name + ": " + run.ending.text;
                    found = runs_.emplace(name, std::nullopt).first;
                } else {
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
    const Task& TaskOf(const std::string& name) const { return tasks_.at(name); }

  private:
    std::filesystem::path directory_;
    std::map<std::string, std::optional<Run>> runs_;
    std::map<std::string, Task> tasks_;
    std::map<std::string, std::string> reasons_;
};

GradedWorking GradeFile(const std::filesystem::directory_entry& entry,
                        const std::vector<std::string>& setNames, SetRuns& runs) {
    GradedWorking row;
    row.file = entry.path().filename().string();
    std::error_code error;
    if (!entry.is_regular_file(error)) {
        row.reason = "nije obican fajl";
        return row;
    }
    const auto lines = ReadTextFileLines(entry.path());
    if (!lines) {
        row.reason = "fajl nije moguce procitati";
        return row;
    }
    std::string text;
    for (const std::string& line : *lines) {
        text += line;
        text += '\n';
    }
    const NamedWorking named = NameWorking(row.file, text, setNames);
    if (named.task.empty()) {
        row.reason = named.namedTask.empty()
                         ? "ne navodi zadatak (ime fajla v07... ili prvi red \"zadatak: v07\")"
                         : "zadatak " + named.namedTask + " nije u skupu";
        return row;
    }
    row.task = named.task;
    SheetReading reading = ReadWorkingSheet(named.sheetText);
    if (reading.error) {
        // Line numbers of the file as the student sees it.
        if (reading.error->line > 0) {
            reading.error->line += named.linesRemoved;
        }
        row.reason = SheetErrorText(*reading.error);
        return row;
    }
    const Run* run = runs.RunOf(named.task, row.reason);
    if (run == nullptr) {
        return row;
    }
    row.solved = runs.TaskOf(named.task);
    row.sheet = std::move(reading.sheet);
    row.check = CheckWorking(*run, row.sheet);
    row.grade = GradeWorking(*row.check);
    return row;
}

ClassGrading GradingRefused(std::string message) {
    ClassGrading grading;
    grading.problem = std::move(message);
    return grading;
}

} // namespace

ClassGrading GradeClass(const std::filesystem::path& setDir,
                        const std::filesystem::path& workingsDir,
                        const ClassGradeProgress& progress) {
    std::error_code error;
    if (!std::filesystem::is_directory(setDir, error)) {
        return GradingRefused("Folder skupa " + setDir.string() + " ne postoji.");
    }
    const TaskList set = ReadTaskList(setDir);
    if (set.message != StorageMessage::None || set.names.empty()) {
        return GradingRefused("Skup u folderu " + setDir.string() + " nije moguce procitati: " +
                              StorageMessageText(set.message == StorageMessage::None
                                                     ? StorageMessage::NoStoredTasks
                                                     : set.message));
    }
    if (!std::filesystem::is_directory(workingsDir, error)) {
        return GradingRefused("Folder radova " + workingsDir.string() + " ne postoji.");
    }
    std::vector<std::filesystem::directory_entry> entries;
    for (const auto& entry : std::filesystem::directory_iterator(workingsDir, error)) {
        entries.push_back(entry);
    }
    if (error) {
        return GradingRefused("Folder radova " + workingsDir.string() + " nije moguce procitati.");
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.path().filename() < b.path().filename();
    });
    SetRuns runs(setDir);
    ClassGrading grading;
    grading.rows.reserve(entries.size());
    const long files = static_cast<long>(entries.size());
    for (const auto& entry : entries) {
        if (progress.cancel && progress.cancel()) {
            grading.cancelled = true;
            break;
        }
        grading.rows.push_back(GradeFile(entry, set.names, runs));
        if (progress.report) {
            progress.report(static_cast<long>(grading.rows.size()), files);
        }
    }
    return grading;
}

} // namespace gradijent
