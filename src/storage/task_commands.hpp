#pragma once

#include "storage/storage_result.hpp"
#include "storage/task_file.hpp"

#include <filesystem>
#include <string>

namespace gradijent {

// The commands of the save dialog and of the chooser, for the stored tasks of a
// directory (the empty path is the current one). Each writing command runs under the
// directory's StorageLock, so that what one window or script checked still holds when
// it writes. A CannotWrite result stops the command at that file: what it would have
// done after the write is not done.

// "Snimi zadatak" of the save dialog. constraintLines are the memo's lines as SplitLines
// gives them (an empty memo has no lines). Done when the task was saved; otherwise the
// message, and nothing is written. The task file is written before the index, so when
// the index cannot be written it stays as it was.
StorageResult SaveNewTask(const StoredTask& task, const std::filesystem::path& directory = {});

// What the chooser shows when a task is chosen: Done with the task to show, or the
// message (the fields stay empty then). An empty name loads nothing and shows nothing.
StorageResult LoadChosenTask(const std::string& chosenName,
                             const std::filesystem::path& directory = {});

// "Snimi promjene" of the chooser: writes the fields under the chosen name; the index is
// not touched. fields.name is not used; constraintLines as SplitLines gives them.
StorageResult ChangeChosenTask(const std::string& chosenName, const StoredTask& fields,
                               const std::filesystem::path& directory = {});

// "Obrisi" of the chooser: deletes the chosen task's file, then removes the first index
// line naming it from the index as it is now on disk. done says that the task file is
// gone, so the chosen item is to be removed from the list; with no message the dialog
// also clears its fields. A CannotWrite of the index comes with done set.
StorageResult DeleteChosenTask(bool itemChosen, const std::string& chosenName,
                               const std::filesystem::path& directory = {});

} // namespace gradijent
