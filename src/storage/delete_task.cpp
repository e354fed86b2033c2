#include "storage/delete_task.hpp"

#include "storage/index_file.hpp"
#include "storage/safe_task_name.hpp"
#include "storage/storage_messages.hpp"
#include "storage/task_file_name.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace gradijent {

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
