#pragma once

#include <filesystem>
#include <string_view>

namespace gradijent {

// Writes the bytes to a fresh temporary file beside the target, flushes it to disk and
// renames it over the target, so the target is either the old file or the whole new
// one. Throws StorageError (nothing of the temporary file remains) when that fails.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace gradijent
