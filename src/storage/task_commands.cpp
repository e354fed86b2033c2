#include "storage/task_commands.hpp"

#include "storage/task_file.hpp"
#include "storage/task_index.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace gradijent {

std::string SaveNewTask(const StoredTask& task) {
    if (task.name.empty() || HasEmptyValueField(task)) {
        return kMessageSaveFieldEmpty;
    }
    if (!IsSafeTaskName(task.name)) {
        return kMessageUnsafeName;
    }
    const std::string fileName = TaskFileName(task.name);
    if (!IndexFileExists()) {
        WriteNewTaskFile(task);
        WriteIndexFile({fileName});
        return {};
    }
    auto index = ReadIndexFile();
    // Replacing an index we could not read would lose every task it lists.
    if (!index) {
        return kMessageIndexUnreadable;
    }
    if (std::find(index->begin(), index->end(), fileName) != index->end()) {
        return kMessageNameTaken;
    }
    WriteNewTaskFile(task);
    index->push_back(fileName);
    WriteIndexFile(*index);
    return {};
}

ChosenTask LoadChosenTask(const std::string& chosenName) {
    ChosenTask chosen;
    if (chosenName.empty()) {
        return chosen;
    }
    // An unsafe name is never opened: ReadTaskFile reports it as a file it cannot open.
    TaskFileResult read = ReadTaskFile(chosenName);
    switch (read.status) {
    case TaskFileStatus::Read:
        chosen.loaded = true;
        chosen.task = std::move(read.task);
        break;
    case TaskFileStatus::CannotOpen:
        chosen.message = kMessageChosenTaskMissing;
        break;
    case TaskFileStatus::NotReadable:
        chosen.message = kMessageTaskBroken;
        break;
    }
    return chosen;
}

std::string ChangeChosenTask(const std::string& chosenName, const StoredTask& fields) {
    if (HasEmptyValueField(fields)) {
        return kMessageChangeFieldEmpty;
    }
    if (chosenName.empty()) {
        return kMessageNoTaskChosen;
    }
    if (!IsSafeTaskName(chosenName)) {
        return kMessageUnsafeName;
    }
    WriteChangedTaskFile(chosenName, fields);
    return {};
}

namespace {

// Deletes a file, never a directory: the chooser only ever deletes task files.
bool DeleteTaskFile(const std::string& fileName) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(fileName, error);
    if (error || std::filesystem::is_directory(status)) {
        return false;
    }
    return std::filesystem::remove(fileName, error) && !error;
}

} // namespace

DeleteOutcome DeleteChosenTask(bool itemChosen, const std::string& chosenName) {
    DeleteOutcome outcome;
    const std::string fileName = TaskFileName(chosenName);
    if (!itemChosen || !IsSafeTaskName(chosenName) || !DeleteTaskFile(fileName)) {
        outcome.message = kMessageChooseTaskToDelete;
        return outcome;
    }
    outcome.fileDeleted = true;
    // The index on disk, not the chooser's list, is what is rewritten: the list may be
    // stale, and its empty items say nothing about the lines they came from.
    auto index = ReadIndexFile();
    if (!index) {
        outcome.message = kMessageIndexMissing;
        return outcome;
    }
    const auto line = std::find(index->begin(), index->end(), fileName);
    if (line != index->end()) {
        index->erase(line);
        WriteIndexFile(*index);
    }
    return outcome;
}

} // namespace gradijent
