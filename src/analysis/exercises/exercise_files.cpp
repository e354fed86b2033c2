/*
 * Puts a set of exercises on disk so that a failure can be undone: the task files with their
 * index, the summary, then the sheets. WriteExerciseFiles builds the set in a staging folder when
 * the target is empty and otherwise writes in place, while ReplaceExerciseFiles swaps an earlier
 * set for a new one under the storage lock. In-place writes first keep the old bytes in memory and
 * give them back through UndoSetFiles. That undo removes task files by the set's names, so
 * ExerciseFolderProblem has to rule out other tasks under those names beforehand.
 */
#include "analysis/exercises/exercise_files.hpp"

#include "analysis/exercises/exercise_texts.hpp"
#include "storage/pending_change.hpp"
#include "storage/task_commands.hpp"
#include "storage/task_file.hpp"
#include "storage/task_index.hpp"
#include "storage/text_file.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif

namespace gradijent {

std::optional<std::string> ExerciseFolderProblem(const std::filesystem::path& folder, int count,
                                                 const std::vector<std::string>& replaced) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Asked instead of reading the error above, so the answer rests on whether the folder is there
    // now, made or found.
    if (!std::filesystem::is_directory(folder, error)) {
        return "Folder " + folder.string() + " nije moguce napraviti.";
    }
    // A probe written and removed again: permissions alone do not say it (root, ACLs).
    const std::filesystem::path probe = folder / ".gradijent-probe.tmp";
    if (!WriteFileAtomically(probe, "")) {
        return "U folder " + folder.string() + " nije moguce pisati.";
    }
    std::filesystem::remove(probe, error);
    for (int i = 0; i < count; ++i) {
        // The name is built from the count as well as the position, so count must be the size the
        // set will really have.
        const std::string name = ExerciseName(i, count);
        const bool isReplaced = std::find(replaced.begin(), replaced.end(), name) != replaced.end();
        if (!isReplaced && std::filesystem::exists(folder / TaskFileName(name), error)) {
            return "Folder " + folder.string() + " vec sadrzi zadatak " + name + ".";
        }
    }
    return std::nullopt;
}

std::vector<std::string> EarlierExerciseNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    const auto lines = ReadTextFileLines(folder / kExerciseSummaryFile);
    if (!lines) {
        return names;
    }
    // The name is the first field of every line after the header; it is never quoted.
    for (std::size_t i = 1; i < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        // Without a comma find gives npos, and substr then takes the whole line as the name.
        const std::string name = line.substr(0, line.find(','));
        // ReplaceExerciseFiles removes files under the names it is given, so a line of the summary
        // that does not pass as a task name is left out.
        if (!name.empty() && IsSafeTaskName(name)) {
            names.push_back(name);
        }
    }
    return names;
}

// Tasks saved before the failing one stay on disk; taking them away is left to the caller, as
// WriteExerciseFiles does with UndoSetFiles or by dropping the staging folder.
StorageResult SaveExerciseTasks(const ExerciseSet& set, const std::filesystem::path& folder) {
    for (const Exercise& exercise : set.exercises) {
        const StorageResult result =
            SaveNewTask({exercise.name, exercise.task, exercise.task.maximize}, folder);
        if (!result.done)
            return result;
    }
    return StorageResult::Done();
}

bool WriteExerciseSummary(const ExerciseSet& set, const std::filesystem::path& folder) {
    return WriteFileAtomically(folder / kExerciseSummaryFile, ExerciseCsv(set.exercises));
}

namespace {

// A file's bytes before the set replaces it; nothing when there was no regular file.
struct KeptFile {
    std::filesystem::path path;
    std::optional<std::string> bytes;
};

// symlink_status does not follow links, so a symbolic link counts as no regular file and its
// target is not read.
KeptFile KeepFile(const std::filesystem::path& path) {
    KeptFile kept{path, std::nullopt};
    std::error_code error;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error))) {
        // Binary, because text mode on Windows would change the line ends and the bytes could not
        // be given back exactly.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // The input stream is tested, not the output: an empty file sets failbit on the output
        // stream alone, and so is kept as an empty string, which differs from no file.
        if (in) {
            kept.bytes = bytes.str();
        }
    }
    return kept;
}

// Kept bytes are written back, an empty string as an empty file. Without bytes, a regular file
// found now is taken as the set's own and removed; a folder or a link of that name is left alone.
void RestoreFile(const KeptFile& kept) {
    std::error_code error;
    if (kept.bytes) {
        WriteFileAtomically(kept.path, *kept.bytes);
    } else if (std::filesystem::is_regular_file(
                   std::filesystem::symlink_status(kept.path, error))) {
        std::filesystem::remove(kept.path, error);
    }
}

// The files of a folder that a set rewrites, kept so a failure can give them back.
std::vector<KeptFile> KeepSetFiles(const std::filesystem::path& folder) {
    // Every fixed-name file that a set writes has to be listed here, or a failed write would leave
    // the new one behind. Task files are not among them: UndoSetFiles removes those by name.
    return {KeepFile(folder / kIndexFileName), KeepFile(folder / kExerciseSummaryFile),
            KeepFile(folder / kExerciseSheetFile), KeepFile(folder / kExerciseKeyFile)};
}

// A set's write undone: its task files removed, and every kept file given its bytes back.
void UndoSetFiles(const ExerciseSet& set, const std::filesystem::path& folder,
                  const std::vector<KeptFile>& kept) {
    std::error_code error;
    for (const Exercise& exercise : set.exercises) {
        const std::filesystem::path file = folder / TaskFileName(exercise.name);
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error))) {
            std::filesystem::remove(file, error);
        }
    }
    // Restoring comes after removing, because in a replacement a new task can bear an earlier
    // task's name: the new file goes first, then the earlier bytes return.
    for (const KeptFile& file : kept) {
        RestoreFile(file);
    }
}

// Gives the first step that failed, or Done. saved holds the result of the tasks even when a later
// step fails, and an empty writeSheets counts as a step that succeeded.
ExerciseWriteStep WriteAll(const ExerciseSet& set, const std::filesystem::path& folder,
                           const std::function<bool(const std::filesystem::path&)>& writeSheets,
                           StorageResult& saved) {
    saved = SaveExerciseTasks(set, folder);
    if (!saved.done) {
        return ExerciseWriteStep::Tasks;
    }
    if (!WriteExerciseSummary(set, folder)) {
        return ExerciseWriteStep::Summary;
    }
    if (writeSheets && !writeSheets(folder)) {
        return ExerciseWriteStep::Sheets;
    }
    return ExerciseWriteStep::Done;
}

// A folder that cannot be opened also gives the end iterator, so the error is looked at last to
// tell it from an empty one.
bool IsEmptyFolder(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder, error) &&
           std::filesystem::directory_iterator(folder, error) ==
               std::filesystem::directory_iterator() &&
           !error;
}

// Goes into the name of the staging folder, so that two processes writing to the same target do
// not share one.
unsigned long ThisProcess() {
#if defined(_WIN32)
    return static_cast<unsigned long>(::_getpid());
#else
    return static_cast<unsigned long>(::getpid());
#endif
}

} // namespace

ExerciseWriteResult
WriteExerciseFiles(const ExerciseSet& set, const std::filesystem::path& folder,
                   const std::function<bool(const std::filesystem::path&)>& writeSheets) {
    ExerciseWriteResult result;
    std::error_code error;
    std::filesystem::path target = std::filesystem::absolute(folder, error).lexically_normal();
    // A path with a closing separator has an empty filename: "a/b/" becomes "a/b" here, so that
    // the staging folder lands in "a" and not inside the target.
    if (!error && target.filename().empty()) {
        target = target.parent_path();
    }
    if (!error && IsEmptyFolder(target)) {
        // Beside the target, so the rename stays on one file system.
        const std::filesystem::path staging =
            target.parent_path() / ("." + target.filename().string() + ".gradijent-" +
                                    std::to_string(ThisProcess()) + ".tmp");
        // Clears away what an earlier run with the same process number may have left.
        std::filesystem::remove_all(staging, error);
        // True only for a folder made by this call, so a leftover that could not be removed sends
        // the set to the in-place path.
        if (std::filesystem::create_directory(staging, error)) {
            // writeSheets is given the staging folder here, so it must write to the path it
            // receives and not to the one the caller named.
            result.failed = WriteAll(set, staging, writeSheets, result.saved);
            if (result.failed == ExerciseWriteStep::Done) {
                std::filesystem::rename(staging, target, error);
                if (error) {
                    // Where a rename does not replace an empty folder.
                    error.clear();
                    // remove takes a folder only when it is empty, so files that appeared in the
                    // target meanwhile are not deleted.
                    std::filesystem::remove(target, error);
                    std::filesystem::rename(staging, target, error);
                }
                if (!error) {
                    return result;
                }
            }
            // Reached when a step of the write or both renames failed; the half-made or unplaced
            // set goes in either case.
            std::filesystem::remove_all(staging, error);
            // A failed write is final and is reported as it stands. Only a set that was written
            // whole but could not be renamed goes on to the in-place path.
            if (result.failed != ExerciseWriteStep::Done) {
                return result;
            }
        }
        // No folder beside it could be used: the set goes in place, as into a full one.
        result = ExerciseWriteResult{};
    }
    // Has to come before WriteAll, which changes the index and writes over the summary.
    const std::vector<KeptFile> kept = KeepSetFiles(folder);
    result.failed = WriteAll(set, folder, writeSheets, result.saved);
    if (result.failed == ExerciseWriteStep::Done) {
        return result;
    }
    // The folder held none of the set's task files before (ExerciseFolderProblem).
    UndoSetFiles(set, folder, kept);
    return result;
}

ExerciseWriteResult
ReplaceExerciseFiles(const ExerciseSet& set, const std::vector<std::string>& earlier,
                     const std::filesystem::path& folder,
                     const std::function<bool(const std::filesystem::path&)>& writeSheets) {
    ExerciseWriteResult result;
    // Held until the function returns, so the undo at the end also runs under the lock.
    const RepairedLock lock(folder);
    if (!lock.Held()) {
        result.failed = ExerciseWriteStep::Tasks;
        result.saved = StorageResult::Refused(StorageMessage::CannotWrite, kIndexFileName);
        return result;
    }
    const TextFileRead index = ReadTextFile(folder / kIndexFileName);
    // A missing index counts as an empty one. With any other failure nothing may be changed yet:
    // an index rewritten from an empty list would lose the lines of the other tasks.
    if (!index.lines && index.failure != ReadFailure::Missing) {
        result.failed = ExerciseWriteStep::Tasks;
        result.saved = StorageResult::Refused(StorageMessage::IndexUnreadable);
        return result;
    }
    std::vector<KeptFile> kept = KeepSetFiles(folder);
    std::vector<std::string> lines = index.lines.value_or(std::vector<std::string>{});
    std::error_code error;
    for (const std::string& name : earlier) {
        const std::string fileName = TaskFileName(name);
        // The bytes are taken before the file is removed below, since this copy is all that a
        // failure can restore it from.
        kept.push_back(KeepFile(folder / fileName));
        // Takes out every line equal to the file name, repeated ones too, and keeps the order of
        // the rest.
        lines.erase(std::remove(lines.begin(), lines.end(), fileName), lines.end());
        if (std::filesystem::is_regular_file(
                std::filesystem::symlink_status(folder / fileName, error))) {
            std::filesystem::remove(folder / fileName, error);
        }
    }
    // An empty set skips the loop, and this Done still lets the index be written without the
    // earlier lines.
    result.saved = StorageResult::Done();
    for (const Exercise& exercise : set.exercises) {
        // The earlier files are gone by now, so a new task can take over one of their names.
        result.saved =
            WriteNewTaskFile({exercise.name, exercise.task, exercise.task.maximize}, folder);
        if (!result.saved.done) {
            break;
        }
        // Only the list in memory grows here. The index on disk is rewritten once, after the last
        // task file, so a failure in this loop leaves the old index in place.
        lines.push_back(TaskFileName(exercise.name));
    }
    if (result.saved.done) {
        result.saved = WriteIndexFile(lines, folder);
    }
    // The chain stops at the first step that fails, so the summary and the sheets are written only
    // after the tasks and the index.
    if (!result.saved.done) {
        result.failed = ExerciseWriteStep::Tasks;
    } else if (!WriteExerciseSummary(set, folder)) {
        result.failed = ExerciseWriteStep::Summary;
    } else if (writeSheets && !writeSheets(folder)) {
        result.failed = ExerciseWriteStep::Sheets;
    }
    if (result.failed == ExerciseWriteStep::Done) {
        return result;
    }
    // An earlier task file that was there is among the kept ones and is written again.
    UndoSetFiles(set, folder, kept);
    return result;
}

} // namespace gradijent
