#pragma once

#include "storage/storage_result.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gradijent {

// The index of stored tasks in a directory: one TaskFileName per line, in the order of
// saving. Every function takes the directory; the empty path is the current one.
inline constexpr const char* kIndexFileName = "imenaZad.txt";

bool IndexFileExists(const std::filesystem::path& directory = {});

// The index's lines; nothing when it cannot be opened or read.
std::optional<std::vector<std::string>> ReadIndexFile(const std::filesystem::path& directory = {});

// Rewrites the index whole and atomically: Done, or CannotWrite.
StorageResult WriteIndexFile(const std::vector<std::string>& lines,
                             const std::filesystem::path& directory = {});

struct TaskList {
    std::vector<std::string> names; // one per index line, in order; an empty line gives ""
    StorageMessage message = StorageMessage::None; // to show before the dialog opens
};

// The chooser's list of stored tasks, from the index in the directory, read under the
// lock. Without an index the message is NoStoredTasks; an index that exists but cannot
// be read gives IndexNotRegular, IndexTooLarge or IndexCannotBeRead and no names.
TaskList ReadTaskList(const std::filesystem::path& directory = {});

// True when a file written at path would land on the index or on a task file of the
// directory: the history table must never replace a stored task.
bool IsStorageFile(const std::filesystem::path& path, const std::filesystem::path& directory = {});

} // namespace gradijent
