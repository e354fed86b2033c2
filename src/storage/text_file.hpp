#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gradijent {

// The whole file cut into lines by SplitLines; nothing when it cannot be opened or read.
std::optional<std::vector<std::string>> ReadTextFileLines(const std::filesystem::path& path);

// Writes the lines with CR LF ends, whole and atomically, replacing any earlier file.
// Throws StorageError when the file cannot be written.
void WriteTextFileLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

} // namespace gradijent
