#pragma once

#include <filesystem>

namespace gradijent {

// Whether the user may replace or remove a stored file where it stands. A change
// replaces a task file only under these rules, and a delete removes one only under the
// same rules, so the two never disagree about a file.
enum class InPlaceAccess {
    Missing,    // no file of that name (a dangling link counts as NotRegular)
    Allowed,    // a regular file the user could write in place
    NotRegular, // a directory, a device, a pipe, a dangling link
    ReadOnly,   // the user may not write the file
    OthersFile, // another user's file in a directory where only owners delete
    Refused,    // the directory cannot be written, or the file cannot be looked at
};

InPlaceAccess CheckInPlaceAccess(const std::filesystem::path& path);

// Removes a file, never a directory. False when nothing was removed.
bool RemoveStoredFile(const std::filesystem::path& path);

} // namespace gradijent
