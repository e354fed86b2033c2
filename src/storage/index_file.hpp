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

} // namespace gradijent
