#pragma once

#include "solver/task.hpp"

#include <string>
#include <vector>

namespace gradijent {

// One stored task: its name and the task's texts exactly as typed (nothing is converted
// to a number). The file holds no choice between max and min: task.maximize is never
// written, and a task read from a file has the default.
struct StoredTask {
    std::string name;
    Task task;

    bool operator==(const StoredTask&) const = default;
};

// The task a stored one gives to a solve, with the choice between max and min that the
// file does not hold.
inline Task TaskOfStored(const StoredTask& stored, bool maximize) {
    Task task = stored.task;
    task.maximize = maximize;
    return task;
}

} // namespace gradijent
