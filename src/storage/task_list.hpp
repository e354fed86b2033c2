#pragma once

#include <string>
#include <vector>

namespace gradijent {

struct TaskList {
    std::vector<std::string> names; // one per index line, in order; an empty line gives ""
    std::string message;            // "" or the message to show before the dialog opens
};

// The chooser's list of stored tasks, from the index in the current directory.
TaskList ReadTaskList();

} // namespace gradijent
