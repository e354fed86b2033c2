#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gradijent {

// A file that could not be written. The dialogs catch it and show its text in an
// error box; whatever the command would have done after the write is not done.
class StorageError : public std::runtime_error {
  public:
    explicit StorageError(const std::string& message) : std::runtime_error(message) {}
};

// "Fajl zad7.txt nije moguce snimiti." for the file zad7.txt.
std::string CannotWriteMessage(const std::string& fileName);

// Cuts a text into lines at each CR, LF and CR LF. A final line without a break is
// kept; a break at the very end adds no empty line; the empty text has no lines.
// This is also how a memo's text becomes its list of lines.
std::vector<std::string> SplitLines(std::string_view text);

// Every line followed by CR LF, the last one included.
std::string JoinLines(const std::vector<std::string>& lines);

// Writes the bytes to a fresh temporary file beside the target, flushes it to disk and
// renames it over the target, so the target is either the old file or the whole new
// one. Throws StorageError (nothing of the temporary file remains) when that fails.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The whole file cut into lines by SplitLines; nothing when it cannot be opened or read.
std::optional<std::vector<std::string>> ReadTextFileLines(const std::filesystem::path& path);

// Writes the lines with CR LF ends, whole and atomically, replacing any earlier file.
// Throws StorageError when the file cannot be written.
void WriteTextFileLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

} // namespace gradijent
