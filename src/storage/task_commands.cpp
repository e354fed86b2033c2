#include "storage/task_commands.hpp"

#include "storage/task_file.hpp"
#include "storage/task_index.hpp"
#include "storage/text_file.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace gradijent {

StorageResult SaveNewTask(const StoredTask& task, const std::filesystem::path& directory) {
    if (task.name.empty() || HasEmptyValueField(task)) {
        return StorageResult::Refused(StorageMessage::SaveFieldEmpty);
    }
    if (!IsSafeTaskName(task.name)) {
        return StorageResult::Refused(StorageMessage::UnsafeName);
    }
    const std::string fileName = TaskFileName(task.name);
    const StorageLock lock(directory);
    if (!lock.Held()) {
        return StorageResult::Refused(StorageMessage::CannotWrite, fileName);
    }
    std::vector<std::string> index;
    if (IndexFileExists(directory)) {
        auto read = ReadIndexFile(directory);
        // Replacing an index we could not read would lose every task it lists.
        if (!read) {
            return StorageResult::Refused(StorageMessage::IndexUnreadable);
        }
        index = std::move(*read);
        if (std::find(index.begin(), index.end(), fileName) != index.end()) {
            return StorageResult::Refused(StorageMessage::NameTaken);
        }
    }
    StorageResult written = WriteNewTaskFile(task, directory);
    if (!written.done) {
        return written;
    }
    index.push_back(fileName);
    return WriteIndexFile(index, directory);
}

StorageResult LoadChosenTask(const std::string& chosenName,
                             const std::filesystem::path& directory) {
    if (chosenName.empty()) {
        return {};
    }
    // An unsafe name is never opened: ReadTaskFile reports it as a file it cannot open.
    return ReadTaskFile(chosenName, directory);
}

StorageResult ChangeChosenTask(const std::string& chosenName, const StoredTask& fields,
                               const std::filesystem::path& directory) {
    if (HasEmptyValueField(fields)) {
        return StorageResult::Refused(StorageMessage::ChangeFieldEmpty);
    }
    if (chosenName.empty()) {
        return StorageResult::Refused(StorageMessage::NoTaskChosen);
    }
    if (!IsSafeTaskName(chosenName)) {
        return StorageResult::Refused(StorageMessage::UnsafeName);
    }
    const StorageLock lock(directory);
    if (!lock.Held()) {
        return StorageResult::Refused(StorageMessage::CannotWrite, TaskFileName(chosenName));
    }
    return WriteChangedTaskFile(chosenName, fields, directory);
}

namespace {

// Deletes a file, never a directory: the chooser only ever deletes task files.
bool DeleteTaskFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    if (error || std::filesystem::is_directory(status)) {
        return false;
    }
    return std::filesystem::remove(path, error) && !error;
}

} // namespace

StorageResult DeleteChosenTask(bool itemChosen, const std::string& chosenName,
                               const std::filesystem::path& directory) {
    const std::string fileName = TaskFileName(chosenName);
    if (!itemChosen || !IsSafeTaskName(chosenName)) {
        return StorageResult::Refused(StorageMessage::ChooseTaskToDelete);
    }
    const StorageLock lock(directory);
    if (!DeleteTaskFile(directory / fileName)) {
        return StorageResult::Refused(StorageMessage::ChooseTaskToDelete);
    }
    // The index on disk, not the chooser's list, is what is rewritten: the list may be
    // stale, and its empty items say nothing about the lines they came from.
    auto index = ReadIndexFile(directory);
    if (!index) {
        StorageResult missing = StorageResult::Refused(StorageMessage::IndexMissing);
        missing.done = true;
        return missing;
    }
    StorageResult result = StorageResult::Done();
    const auto line = std::find(index->begin(), index->end(), fileName);
    if (line != index->end()) {
        index->erase(line);
        result = WriteIndexFile(*index, directory);
        result.done = true;
    }
    return result;
}

} // namespace gradijent
