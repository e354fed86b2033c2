#pragma once

#include "storage/storage_result.hpp"
#include "storage/task_index.hpp"

#include <ostream>
#include <string>

namespace gradijent::cli {

// A message as standard error shows it: each "\r" of the message box starts a new line,
// and every line is shown with VisibleText, so no byte of it can steer the terminal.
void WriteMessageLines(const std::string& text, std::ostream& out);

// The exit status of save, change and delete, after their message (if any) is written to
// out: 0 done, 1 refused with a message, 2 a file that could not be read, written or
// deleted.
int StorageExit(const StorageResult& result, std::ostream& out);

// The same for change, where a task that cannot be read (none chosen, missing, broken,
// unreadable) is a file error too.
int ChangeExit(const StorageResult& result, std::ostream& out);

// The exit status of list after its message: 0 also without an index (there are no
// tasks), 2 when the index exists but cannot be read.
int ListExit(const TaskList& list, std::ostream& out);

} // namespace gradijent::cli
