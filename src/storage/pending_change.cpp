#include "storage/pending_change.hpp"

#include "storage/in_place_access.hpp"
#include "storage/task_file.hpp"
#include "storage/task_index.hpp"

#include <algorithm>
#include <system_error>
#include <vector>

namespace gradijent {

namespace {
constexpr const char* kRemove = "remove";
constexpr const char* kKeep = "keep";

// True when the file holds the lines the record names after its first two, written as
// the storage writes them (CR LF after each): SplitLines alone would take a file with
// other line ends for the same one, the byte count tells them apart.
bool HoldsExactly(const std::filesystem::path& path, const std::vector<std::string>& record) {
    if (record.size() <= 2) {
        return false;
    }
    const std::vector<std::string> expected(record.begin() + 2, record.end());
    const TextFileRead file = ReadTextFile(path);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return file.lines && *file.lines == expected && !error && size == JoinLines(expected).size();
}
} // namespace

bool AnnounceChange(const std::string& taskFileName, UnlistedFile unlisted,
                    const std::filesystem::path& directory,
                    const std::vector<std::string>& contents) {
    std::vector<std::string> lines{taskFileName,
                                   unlisted == UnlistedFile::Remove ? kRemove : kKeep};
    lines.insert(lines.end(), contents.begin(), contents.end());
    return WriteTextFileLines(directory / kPendingFileName, lines);
}

void EndChange(const std::filesystem::path& directory) {
    std::error_code ignored;
    std::filesystem::remove(directory / kPendingFileName, ignored);
}

void RepairChange(const std::filesystem::path& directory) {
    // Only a record this user wrote is followed: another user may plant one in a shared
    // folder.
    const TextFileRead pending = ReadOwnTextFile(directory / kPendingFileName);
    if (pending.failure == ReadFailure::Missing) {
        return;
    }
    const std::vector<std::string> none;
    const std::vector<std::string>& lines = pending.lines ? *pending.lines : none;
    const std::string taskName = lines.empty() ? std::string() : TaskNameOfIndexLine(lines[0]);
    // Not one of ours: nothing to repair, and nothing else to touch.
    if (lines.size() < 2 || lines[0] != TaskFileName(taskName) || !IsSafeTaskName(taskName)) {
        EndChange(directory);
        return;
    }
    const std::string& fileName = lines[0];
    std::vector<std::string> index;
    const TextFileRead read = ReadTextFile(directory / kIndexFileName);
    if (read.lines) {
        index = *read.lines;
    } else if (read.failure != ReadFailure::Missing) {
        return; // without the index nothing can be decided
    }
    const auto line = std::find(index.begin(), index.end(), fileName);
    const bool listed = line != index.end();
    const InPlaceAccess file = CheckInPlaceAccess(directory / fileName);
    if (listed && file == InPlaceAccess::Missing) {
        index.erase(line);
        if (!WriteIndexFile(index, directory).done) {
            return;
        }
    } else if (!listed && file != InPlaceAccess::Missing && file != InPlaceAccess::NotRegular &&
               lines[1] == kRemove && HoldsExactly(directory / fileName, lines)) {
        if (!RemoveStoredFile(directory / fileName)) {
            return;
        }
    }
    EndChange(directory);
}

RepairedLock::RepairedLock(const std::filesystem::path& directory) : lock_(directory) {
    if (lock_.Held()) {
        RepairChange(directory);
    }
}

} // namespace gradijent
