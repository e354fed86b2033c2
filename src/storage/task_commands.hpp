#pragma once

#include "storage/storage_result.hpp"
#include "storage/task_file.hpp"

#include <filesystem>
#include <functional>
#include <string>

namespace gradijent {

// The commands of the save dialog and of the chooser, for the stored tasks of a
// directory (the empty path is the current one). Each command runs under the
// directory's RepairedLock from its first read to its last write, so that what one
// window or script read and checked still holds when it writes. A CannotWrite result
// stops the command at that file: what it would have done after the write is not done.

// "Snimi zadatak" of the save dialog. task.constraints are the memo's lines as SplitLines
// gives them (an empty memo has no lines). Done when the task was saved; otherwise the
// message, and nothing is written. The task file is written before the index; when the
// index cannot be written, the new task file is removed again.
StorageResult SaveNewTask(const StoredTask& task, const std::filesystem::path& directory = {});

// What the chooser shows when a task is chosen: Done with the task to show, or the
// message (the fields stay empty then). An empty name loads nothing and shows nothing.
StorageResult LoadChosenTask(const std::string& chosenName,
                             const std::filesystem::path& directory = {});

// "Snimi promjene" of the chooser: writes the fields under the chosen name; the index is
// not touched. fields.name is not used; task.constraints as SplitLines gives them. A
// task that has neither its file nor its index line any more (deleted since it was
// chosen) is ChosenTaskMissing: a change never makes a file that nothing lists. Fields
// without a sense keep the sense the file holds.
StorageResult ChangeChosenTask(const std::string& chosenName, const StoredTask& fields,
                               const std::filesystem::path& directory = {});

// A change of some fields of a stored task: the task is read, changed and written under
// one hold of the lock, so two changes at once each keep the other's fields. The
// refusals of reading (NoTaskChosen for the empty name, then as ReadTaskFile) come
// before those of ChangeChosenTask.
StorageResult ChangeStoredTask(const std::string& name,
                               const std::function<void(StoredTask&)>& change,
                               const std::filesystem::path& directory = {});

// "Obrisi" of the chooser: removes the chosen task's line from the index as it is now
// on disk, then deletes its file. A file is deleted only under the rules by which a
// change could replace it; otherwise nothing changes and the message says why
// (FileNotRegular, DeleteReadOnly, DeleteOthersFile, CannotDelete). A name listed
// without its file is taken out of the index; a file nothing lists is deleted; a name
// with neither is ChooseTaskToDelete. Without an index the file is deleted and the
// message is IndexMissing; an index that cannot be read deletes nothing. done says that
// the task is gone, so the chosen item is to be removed from the list; with no message
// the dialog also clears its fields.
StorageResult DeleteChosenTask(bool itemChosen, const std::string& chosenName,
                               const std::filesystem::path& directory = {});

} // namespace gradijent
