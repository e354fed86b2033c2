#pragma once

#include "storage/text_file.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace gradijent {

// A save or a delete changes two files, a task file and the index, and no file system
// changes two files at once. So the task file's name is first written to this file
// beside the index, and the file is removed when both are done. A crash in between
// leaves it behind, and the next command under the lock finishes the job from what it
// finds: a task stays listed only with its file, and a file it left unlisted goes.
inline constexpr const char* kPendingFileName = ".imenaZad.txt.pending";

// What the repair does with the task file when the index does not list it: a save over
// a file that was there before it (never listed, not ours) leaves that file alone.
enum class UnlistedFile { Remove, Keep };

// Written whole before the first of the two files changes; false when it cannot be.
// contents are the lines of the task file as this command writes it (a save) or finds
// it (a delete): the repair removes an unlisted file only when it still holds exactly
// them, so a file of the same name made after a crash is never taken for ours.
bool AnnounceChange(const std::string& taskFileName, UnlistedFile unlisted,
                    const std::filesystem::path& directory,
                    const std::vector<std::string>& contents = {});

// The change is whole (or undone): nothing is left to repair.
void EndChange(const std::filesystem::path& directory);

// Finishes a change that a crash left half done, when one is announced. Runs under the
// lock, before the command reads anything; what it cannot repair now stays announced.
void RepairChange(const std::filesystem::path& directory);

// The directory's StorageLock, taken by every command before it reads, with a change
// left half done by a crash repaired first.
class RepairedLock {
  public:
    explicit RepairedLock(const std::filesystem::path& directory);
    bool Held() const { return lock_.Held(); }
    LockFailure Failure() const { return lock_.Failure(); }

  private:
    StorageLock lock_;
};

} // namespace gradijent
