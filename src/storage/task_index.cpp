#include "storage/task_index.hpp"

#include "storage/pending_change.hpp"
#include "storage/task_file.hpp"
#include "storage/text_file.hpp"

#include <filesystem>
#include <system_error>

namespace gradijent {

bool IndexFileExists(const std::filesystem::path& directory) {
    // Only a plain "no such file" counts as missing: an index that cannot even be looked
    // at must not be replaced by a fresh one-line index.
    std::error_code error;
    const auto status = std::filesystem::status(directory / kIndexFileName, error);
    return status.type() != std::filesystem::file_type::not_found;
}

std::optional<std::vector<std::string>> ReadIndexFile(const std::filesystem::path& directory) {
    return ReadTextFileLines(directory / kIndexFileName);
}

StorageResult WriteIndexFile(const std::vector<std::string>& lines,
                             const std::filesystem::path& directory) {
    if (!WriteTextFileLines(directory / kIndexFileName, lines)) {
        return StorageResult::Refused(StorageMessage::CannotWrite, kIndexFileName);
    }
    return StorageResult::Done();
}

TaskList ReadTaskList(const std::filesystem::path& directory) {
    TaskList list;
    // Under the lock, so that a change a crash left half done is repaired first.
    const RepairedLock lock(directory);
    // A write killed before its rename leaves its temporary file; the list is where the
    // folder is looked at, so it is cleaned here too.
    if (lock.Held()) {
        RemoveStaleTemporaries(DirectoryOf(directory / kIndexFileName));
    }
    const TextFileRead index = ReadTextFile(directory / kIndexFileName);
    switch (index.failure) {
    case ReadFailure::None:
        break;
    case ReadFailure::Missing:
        list.message = StorageMessage::NoStoredTasks;
        return list;
    case ReadFailure::NotRegular:
        list.message = StorageMessage::IndexNotRegular;
        return list;
    case ReadFailure::TooLarge:
        list.message = StorageMessage::IndexTooLarge;
        return list;
    case ReadFailure::Unreadable:
        list.message = StorageMessage::IndexCannotBeRead;
        return list;
    }
    list.names.reserve(index.lines->size());
    for (const std::string& line : *index.lines) {
        list.names.push_back(TaskNameOfIndexLine(line));
    }
    return list;
}

namespace {

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

bool IsTaskFileName(const std::string& name) {
    return name == kIndexFileName || !TaskNameOfIndexLine(name).empty() || name == "zad.txt";
}

} // namespace

bool IsStorageFile(const std::filesystem::path& path, const std::filesystem::path& directory) {
    const std::filesystem::path storage = directory.empty() ? "." : directory;
    // By name: also a file that does not exist yet must not become an index or a task.
    if (SameFile(DirectoryOf(path), storage) && IsTaskFileName(path.filename().string())) {
        return true;
    }
    // By identity: a link or another spelling of a stored file.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return false;
    }
    std::filesystem::directory_iterator entries(storage, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        if (IsTaskFileName(entries->path().filename().string()) &&
            SameFile(entries->path(), path)) {
            return true;
        }
    }
    return false;
}

} // namespace gradijent
