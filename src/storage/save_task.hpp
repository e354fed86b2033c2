#pragma once

#include "storage/stored_task.hpp"

#include <string>

namespace gradijent {

// "Snimi zadatak" of the save dialog. constraintLines are the memo's lines as SplitLines
// gives them (an empty memo has no lines). Returns "" when the task was saved, otherwise
// the message to show; nothing is written then. Throws StorageError when a file cannot
// be written; the task file is written before the index, so the index stays as it was.
std::string SaveNewTask(const StoredTask& task);

} // namespace gradijent
