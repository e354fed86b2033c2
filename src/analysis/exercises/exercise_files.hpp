#pragma once

#include "analysis/exercises/exercise_set.hpp"
#include "storage/storage_result.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gradijent {

// The files a set gives beside its task files.
inline constexpr const char* kExerciseSheetFile = "zadaci.pdf";
inline constexpr const char* kExerciseKeyFile = "rjesenja.pdf";
inline constexpr const char* kExerciseSummaryFile = "pregled.csv";

// Whether the set can be written into the folder, asked before a long generation: the
// folder is made when missing, must take a new file, and must not yet hold a task of the
// set's names, unless that task is one of `replaced`. The Bosnian message when not;
// nullopt when it can.
std::optional<std::string> ExerciseFolderProblem(const std::filesystem::path& folder, int count,
                                                 const std::vector<std::string>& replaced = {});

// The names of the set made earlier in the folder, as its summary lists them; empty when
// there is no summary.
std::vector<std::string> EarlierExerciseNames(const std::filesystem::path& folder);

// Saves every task of the set as the save dialog does (its file, then its line in the
// index), in order; stops at the first task that is not saved and gives its result.
StorageResult SaveExerciseTasks(const ExerciseSet& set, const std::filesystem::path& folder);

// Writes the CSV summary whole and atomically; false when it cannot be written.
bool WriteExerciseSummary(const ExerciseSet& set, const std::filesystem::path& folder);

// Where writing a whole set stopped.
enum class ExerciseWriteStep { Done, Tasks, Summary, Sheets };

struct ExerciseWriteResult {
    ExerciseWriteStep failed = ExerciseWriteStep::Done;
    StorageResult saved; // the result of the tasks' save
};

// Writes the whole set, or nothing of it: its tasks (SaveExerciseTasks), the summary and
// what writeSheets writes into the folder it is given. A folder that is empty gets the
// set through a folder beside it, renamed onto it at the end; into a folder that holds
// files the set is written in place, and a failure undoes it: the task files it wrote
// are removed and the index, the summary and the sheets get back the bytes they had.
// Either way a later try finds the folder as it was.
ExerciseWriteResult
WriteExerciseFiles(const ExerciseSet& set, const std::filesystem::path& folder,
                   const std::function<bool(const std::filesystem::path&)>& writeSheets);

// Replaces the set made earlier in the folder (the task files of `earlier` and their
// index lines) by the new set, all under one hold of the storage lock: the earlier
// task files go, the new ones are written, the index loses the earlier lines and gains
// the new ones at its end, then the summary and the sheets are written over. Other
// tasks and index lines are not touched. A failure puts every file back as it was.
ExerciseWriteResult
ReplaceExerciseFiles(const ExerciseSet& set, const std::vector<std::string>& earlier,
                     const std::filesystem::path& folder,
                     const std::function<bool(const std::filesystem::path&)>& writeSheets);

} // namespace gradijent
