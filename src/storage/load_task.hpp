#pragma once

#include "storage/stored_task.hpp"

#include <string>

namespace gradijent {

struct ChosenTask {
    bool loaded = false; // the fields of task are to be shown
    std::string message; // "" or the message to show; the fields stay empty then
    StoredTask task;
};

// What the chooser shows when a task is chosen. An empty name loads nothing and shows
// nothing.
ChosenTask LoadChosenTask(const std::string& chosenName);

} // namespace gradijent
