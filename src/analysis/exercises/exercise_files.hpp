#pragma once

#include "analysis/exercises/exercise_set.hpp"
#include "storage/storage_result.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace gradijent {

// The files a set gives beside its task files.
inline constexpr const char* kExerciseSheetFile = "zadaci.pdf";
inline constexpr const char* kExerciseKeyFile = "rjesenja.pdf";
inline constexpr const char* kExerciseSummaryFile = "pregled.csv";

// Whether the set can be written into the folder, asked before a long generation: the
// folder is made when missing, must take a new file, and must not yet hold a task of the
// set's names. The Bosnian message when not; nullopt when it can.
std::optional<std::string> ExerciseFolderProblem(const std::filesystem::path& folder, int count);

// Saves every task of the set as the save dialog does (its file, then its line in the
// index), in order; stops at the first task that is not saved and gives its result.
StorageResult SaveExerciseTasks(const ExerciseSet& set, const std::filesystem::path& folder);

// Writes the CSV summary whole and atomically; false when it cannot be written.
bool WriteExerciseSummary(const ExerciseSet& set, const std::filesystem::path& folder);

} // namespace gradijent
