#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gradijent {

// The index of stored tasks in the current directory: one TaskFileName per line, in the
// order of saving.
inline constexpr const char* kIndexFileName = "imenaZad.txt";

bool IndexFileExists();

// The index's lines; nothing when it cannot be opened or read.
std::optional<std::vector<std::string>> ReadIndexFile();

// Rewrites the index whole and atomically; throws StorageError when it cannot be written.
void WriteIndexFile(const std::vector<std::string>& lines);

struct TaskList {
    std::vector<std::string> names; // one per index line, in order; an empty line gives ""
    std::string message;            // "" or the message to show before the dialog opens
};

// The chooser's list of stored tasks, from the index in the current directory.
TaskList ReadTaskList();

} // namespace gradijent
