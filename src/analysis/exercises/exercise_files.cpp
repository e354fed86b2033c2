#include "analysis/exercises/exercise_files.hpp"

#include "analysis/exercises/exercise_texts.hpp"
#include "storage/task_commands.hpp"
#include "storage/task_file.hpp"
#include "storage/text_file.hpp"

#include <system_error>

namespace gradijent {

std::optional<std::string> ExerciseFolderProblem(const std::filesystem::path& folder, int count) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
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
        const std::string name = ExerciseName(i, count);
        if (std::filesystem::exists(folder / TaskFileName(name), error)) {
            return "Folder " + folder.string() + " vec sadrzi zadatak " + name + ".";
        }
    }
    return std::nullopt;
}

StorageResult SaveExerciseTasks(const ExerciseSet& set, const std::filesystem::path& folder) {
    for (const Exercise& exercise : set.exercises) {
        const StorageResult result = SaveNewTask({exercise.name, exercise.task}, folder);
        if (!result.done)
            return result;
    }
    return StorageResult::Done();
}

bool WriteExerciseSummary(const ExerciseSet& set, const std::filesystem::path& folder) {
    return WriteFileAtomically(folder / kExerciseSummaryFile, ExerciseCsv(set.exercises));
}

} // namespace gradijent
