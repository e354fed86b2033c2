#pragma once

#include "solver/memory_window.hpp"
#include "storage/task_file.hpp"

namespace gradijent {

// A window holding a stored task as the chooser's load puts it into the main window.
MemoryWindow WindowWithStoredTask(const StoredTask& task, bool maximize);

} // namespace gradijent
