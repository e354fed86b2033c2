/*
 * Grades a folder of student workings against a stored task set and returns one row per graded
 * entry. GradeClass checks the set, then the workings folder, and gives back only a message if
 * either cannot be used. The entries then go in name order through GradeFile, sharing one SetRuns.
 * An entry that is not a readable file becomes a row with a reason, so it does not stop the
 * others.
 */
#include "analysis/check/class_grade.hpp"

#include "storage/task_index.hpp"
#include "storage/text_file.hpp"

#include <algorithm>
#include <system_error>

namespace gradijent {

namespace {

GradedWorking GradeFile(const std::filesystem::directory_entry& entry,
                        const std::vector<std::string>& setNames, SetRuns& runs) {
    GradedWorking row;
    // Set first, so that a refused row still names its entry.
    row.file = entry.path().filename().string();
    std::error_code error;
    // With the error code a failed query returns false instead of throwing, and lands in the same
    // refusal.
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
    return GradeWorkingText(row.file, text, setNames, runs);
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
        // A list that is empty without any message is reported as NoStoredTasks, so the refusal
        // always has a cause to show.
        return GradingRefused("Skup u folderu " + setDir.string() + " nije moguce procitati: " +
                              StorageMessageText(set.message == StorageMessage::None
                                                     ? StorageMessage::NoStoredTasks
                                                     : set.message));
    }
    if (!std::filesystem::is_directory(workingsDir, error)) {
        return GradingRefused("Folder radova " + workingsDir.string() + " ne postoji.");
    }
    // Collected before grading starts, because sorting and the total for the progress report need
    // the full list.
    std::vector<std::filesystem::directory_entry> entries;
    for (const auto& entry : std::filesystem::directory_iterator(workingsDir, error)) {
        entries.push_back(entry);
    }
    if (error) {
        return GradingRefused("Folder radova " + workingsDir.string() + " nije moguce procitati.");
    }
    // Directory iteration has no specified order; sorting makes the order of rows repeatable.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.path().filename() < b.path().filename();
    });
    SetRuns runs(setDir);
    ClassGrading grading;
    grading.rows.reserve(entries.size());
    const long files = static_cast<long>(entries.size());
    for (const auto& entry : entries) {
        // Asked before each file, so a cancelled grading keeps the rows finished so far.
        if (progress.cancel && progress.cancel()) {
            grading.cancelled = true;
            break;
        }
        grading.rows.push_back(GradeFile(entry, set.names, runs));
        // Reported after the row is added: three files give 1, 2 and 3 of 3.
        if (progress.report) {
            progress.report(static_cast<long>(grading.rows.size()), files);
        }
    }
    return grading;
}

} // namespace gradijent
