#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gradijent {

// No task file or index comes near this size; a larger file, a device, a pipe or a
// directory is taken as a file that cannot be read, so that reading can neither hang
// nor take all memory.
inline constexpr std::uintmax_t kMaxStoredFileBytes = std::uintmax_t{1024} * 1024;

// Cuts a text into lines at each CR, LF and CR LF. A final line without a break is
// kept; a break at the very end adds no empty line; the empty text has no lines.
// This is also how a memo's text becomes its list of lines.
std::vector<std::string> SplitLines(std::string_view text);

// Every line followed by CR LF, the last one included.
std::string JoinLines(const std::vector<std::string>& lines);

// Writes the bytes to a fresh temporary file beside the target, flushes it to disk and
// renames it over the target, so the target is either the old file or the whole new
// one. A target that exists must be a regular file that the user could write in place;
// the new file keeps its mode. False (nothing of the temporary file remains, the target
// untouched) when that fails.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Why a stored file could not be read: each gets a message of its own, so that a file
// that exists is never reported as missing.
enum class ReadFailure {
    None,
    Missing,    // no such file
    NotRegular, // a directory, a device, a pipe
    TooLarge,   // more than kMaxStoredFileBytes
    Unreadable, // it exists, but cannot be opened or read
};

struct TextFileRead {
    std::optional<std::vector<std::string>> lines; // set exactly when failure is None
    ReadFailure failure = ReadFailure::None;
};

// The whole file cut into lines by SplitLines, or why that failed.
TextFileRead ReadTextFile(const std::filesystem::path& path);

// ReadTextFile for a file only this user may have made: a link is NotRegular, and a file
// of another owner Unreadable.
TextFileRead ReadOwnTextFile(const std::filesystem::path& path);

// The whole file cut into lines by SplitLines; nothing when it cannot be opened or read,
// is not a regular file or is larger than kMaxStoredFileBytes.
std::optional<std::vector<std::string>> ReadTextFileLines(const std::filesystem::path& path);

// Writes the lines with CR LF ends, whole and atomically, replacing any earlier file.
bool WriteTextFileLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

// The temporary files that a process killed in the middle of a write leaves behind are
// named ".gradijent-<process>-<n>.tmp"; this removes those of processes that no longer
// run from the directory. Every atomic write does it first.
void RemoveStaleTemporaries(const std::filesystem::path& directory);

// The directory of a file name as the storage uses it: "." for a bare name.
std::filesystem::path DirectoryOf(const std::filesystem::path& path);

// An exclusive advisory lock on the stored tasks of a directory, held for the life of
// the object: every read-check-write of the index and of a task file runs under it, so
// that two windows or scripts saving at once cannot lose each other's tasks. On POSIX
// systems the lock file beside the index is removed again when the lock is let go. On
// Windows it stays, hidden: a file others still hold open is only marked for deletion
// there, and a lock file removed while others wait could let two writers in.
// Why a StorageLock is not held.
enum class LockFailure {
    None,
    CannotCreate, // the directory cannot be written
    NotRegular,   // a link, a directory, a pipe or a device under the lock's name
    OthersFile,   // a lock file of another user
};

class StorageLock {
  public:
    // The empty path is the current directory, as everywhere in the storage.
    explicit StorageLock(const std::filesystem::path& directory);
    ~StorageLock();
    StorageLock(const StorageLock&) = delete;
    StorageLock& operator=(const StorageLock&) = delete;

    // False when the lock file could not be made (a directory the user cannot write).
    bool Held() const { return held_; }
    LockFailure Failure() const { return failure_; }

  private:
    std::filesystem::path path_;
    bool held_ = false;
    LockFailure failure_ = LockFailure::CannotCreate;
#if defined(_WIN32)
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

// The lock file's name, beside the index.
inline constexpr const char* kLockFileName = ".imenaZad.txt.lock";

} // namespace gradijent
