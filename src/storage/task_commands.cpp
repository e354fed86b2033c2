#include "storage/task_commands.hpp"

#include "storage/in_place_access.hpp"
#include "storage/pending_change.hpp"
#include "storage/task_file.hpp"
#include "storage/task_index.hpp"
#include "storage/text_file.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace gradijent {

namespace {

// The index lines, the empty list when there is no index, or nothing when an index
// exists that cannot be read.
std::optional<std::vector<std::string>> IndexOrEmpty(const std::filesystem::path& directory) {
    const TextFileRead read = ReadTextFile(directory / kIndexFileName);
    if (read.failure == ReadFailure::Missing) {
        return std::vector<std::string>{};
    }
    return read.lines;
}

using Lines = std::vector<std::string>;

// The refusal of a command whose lock could not be taken: a lock file that is not ours to
// use is named, a directory that cannot be written names the file the command writes.
StorageResult LockRefusal(LockFailure failure, StorageMessage message,
                          const std::string& fileName) {
    switch (failure) {
    case LockFailure::NotRegular:
        return StorageResult::Refused(StorageMessage::FileNotRegular, kLockFileName);
    case LockFailure::OthersFile:
        return StorageResult::Refused(message, kLockFileName);
    default:
        return StorageResult::Refused(message, fileName);
    }
}

bool Lists(const std::vector<std::string>& index, const std::string& fileName) {
    return std::find(index.begin(), index.end(), fileName) != index.end();
}

StorageMessage IndexReadMessage(ReadFailure failure) {
    switch (failure) {
    case ReadFailure::NotRegular:
        return StorageMessage::IndexNotRegular;
    case ReadFailure::TooLarge:
        return StorageMessage::IndexTooLarge;
    default:
        return StorageMessage::IndexCannotBeRead;
    }
}

} // namespace

StorageResult SaveNewTask(const StoredTask& task, const std::filesystem::path& directory) {
    if (task.name.empty() || HasEmptyValueField(task)) {
        return StorageResult::Refused(StorageMessage::SaveFieldEmpty);
    }
    if (!IsSafeTaskName(task.name)) {
        return StorageResult::Refused(StorageMessage::UnsafeName);
    }
    const std::string fileName = TaskFileName(task.name);
    const RepairedLock lock(directory);
    if (!lock.Held()) {
        return LockRefusal(lock.Failure(), StorageMessage::CannotWrite, fileName);
    }
    // Replacing an index we could not read would lose every task it lists.
    std::optional<std::vector<std::string>> index = IndexOrEmpty(directory);
    if (!index) {
        return StorageResult::Refused(StorageMessage::IndexUnreadable);
    }
    if (Lists(*index, fileName)) {
        return StorageResult::Refused(StorageMessage::NameTaken);
    }
    const bool fileWasThere = CheckInPlaceAccess(directory / fileName) != InPlaceAccess::Missing;
    if (!AnnounceChange(fileName, fileWasThere ? UnlistedFile::Keep : UnlistedFile::Remove,
                        directory, fileWasThere ? Lines{} : NewTaskFileLines(task))) {
        return StorageResult::Refused(StorageMessage::CannotWrite, fileName);
    }
    StorageResult result = WriteNewTaskFile(task, directory);
    if (result.done) {
        index->push_back(fileName);
        result = WriteIndexFile(*index, directory);
        // A task file the index does not list would stay behind unseen.
        if (!result.done && !fileWasThere) {
            RemoveStoredFile(directory / fileName);
        }
    }
    EndChange(directory);
    return result;
}

StorageResult LoadChosenTask(const std::string& chosenName,
                             const std::filesystem::path& directory) {
    if (chosenName.empty()) {
        return {};
    }
    const RepairedLock lock(directory);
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
    const std::string fileName = TaskFileName(chosenName);
    const RepairedLock lock(directory);
    if (!lock.Held()) {
        return LockRefusal(lock.Failure(), StorageMessage::CannotWrite, fileName);
    }
    // A task deleted since it was chosen does not come back as a file nothing lists;
    // one still listed gets its file again.
    if (CheckInPlaceAccess(directory / fileName) == InPlaceAccess::Missing) {
        const auto index = IndexOrEmpty(directory);
        if (!index || !Lists(*index, fileName)) {
            return StorageResult::Refused(StorageMessage::ChosenTaskMissing);
        }
    }
    // A front end that does not know the sense keeps the one the file holds.
    if (!fields.maximize) {
        const StorageResult stored = ReadTaskFile(chosenName, directory);
        if (stored.done && stored.task.maximize) {
            StoredTask withSense = fields;
            withSense.maximize = stored.task.maximize;
            return WriteChangedTaskFile(chosenName, withSense, directory);
        }
    }
    return WriteChangedTaskFile(chosenName, fields, directory);
}

StorageResult ChangeStoredTask(const std::string& name,
                               const std::function<void(StoredTask&)>& change,
                               const std::filesystem::path& directory) {
    if (name.empty()) {
        return StorageResult::Refused(StorageMessage::NoTaskChosen);
    }
    const RepairedLock lock(directory);
    StorageResult stored = ReadTaskFile(name, directory);
    if (!stored.done) {
        return stored;
    }
    if (!lock.Held()) {
        return LockRefusal(lock.Failure(), StorageMessage::CannotWrite, TaskFileName(name));
    }
    change(stored.task);
    if (HasEmptyValueField(stored.task)) {
        return StorageResult::Refused(StorageMessage::ChangeFieldEmpty);
    }
    return WriteChangedTaskFile(name, stored.task, directory);
}

namespace {

StorageResult DeleteRefusal(InPlaceAccess access, const std::string& fileName) {
    switch (access) {
    case InPlaceAccess::NotRegular:
        return StorageResult::Refused(StorageMessage::FileNotRegular, fileName);
    case InPlaceAccess::ReadOnly:
        return StorageResult::Refused(StorageMessage::DeleteReadOnly, fileName);
    case InPlaceAccess::OthersFile:
        return StorageResult::Refused(StorageMessage::DeleteOthersFile, fileName);
    default:
        return StorageResult::Refused(StorageMessage::CannotDelete, fileName);
    }
}

} // namespace

StorageResult DeleteChosenTask(bool itemChosen, const std::string& chosenName,
                               const std::filesystem::path& directory) {
    const std::string fileName = TaskFileName(chosenName);
    if (!itemChosen || !IsSafeTaskName(chosenName)) {
        return StorageResult::Refused(StorageMessage::ChooseTaskToDelete);
    }
    const RepairedLock lock(directory);
    if (!lock.Held()) {
        return LockRefusal(lock.Failure(), StorageMessage::CannotDelete, fileName);
    }
    const std::filesystem::path path = directory / fileName;
    const InPlaceAccess access = CheckInPlaceAccess(path);
    // The index on disk, not the chooser's list, is what is rewritten: the list may be
    // stale, and its empty items say nothing about the lines they came from.
    const TextFileRead read = ReadTextFile(directory / kIndexFileName);
    if (read.failure == ReadFailure::Missing) {
        // Nothing lists the file: removing it is the whole change.
        if (access != InPlaceAccess::Allowed) {
            return access == InPlaceAccess::Missing || access == InPlaceAccess::NotRegular
                       ? StorageResult::Refused(StorageMessage::ChooseTaskToDelete)
                       : DeleteRefusal(access, fileName);
        }
        if (!RemoveStoredFile(path)) {
            return DeleteRefusal(InPlaceAccess::Refused, fileName);
        }
        StorageResult missing = StorageResult::Refused(StorageMessage::IndexMissing);
        missing.done = true;
        return missing;
    }
    if (!read.lines) {
        return StorageResult::Refused(IndexReadMessage(read.failure));
    }
    std::vector<std::string> index = *read.lines;
    const auto line = std::find(index.begin(), index.end(), fileName);
    const bool listed = line != index.end();
    if (!listed && (access == InPlaceAccess::Missing || access == InPlaceAccess::NotRegular)) {
        return StorageResult::Refused(StorageMessage::ChooseTaskToDelete);
    }
    if (access != InPlaceAccess::Allowed && access != InPlaceAccess::Missing) {
        return DeleteRefusal(access, fileName);
    }
    // The index first: a crash after it leaves a file nothing lists, which the repair
    // removes; a name listed without its file is only taken out of the index.
    if (access == InPlaceAccess::Allowed &&
        !AnnounceChange(fileName, UnlistedFile::Remove, directory,
                        ReadTextFile(path).lines.value_or(Lines{}))) {
        return DeleteRefusal(InPlaceAccess::Refused, fileName);
    }
    StorageResult result = StorageResult::Done();
    if (listed) {
        index.erase(line);
        result = WriteIndexFile(index, directory);
    }
    if (result.done && access == InPlaceAccess::Allowed && !RemoveStoredFile(path)) {
        // Put the line back, so the task stays whole; failing that, the repair of the
        // next command removes the file.
        if (!listed || WriteIndexFile(*read.lines, directory).done) {
            EndChange(directory);
        }
        return DeleteRefusal(InPlaceAccess::Refused, fileName);
    }
    EndChange(directory);
    return result;
}

} // namespace gradijent
