#pragma once

#include "solver/task.hpp"

#include <optional>
#include <string>
#include <vector>

namespace gradijent {

// One stored task: its name, the task's texts exactly as typed (nothing is converted to
// a number) and the sense the file holds. task.maximize is never written: the sense is
// `maximize`, none for a file written before files held it (and for a change of such a
// file that was not told one), so the reader keeps the choice it had.
struct StoredTask {
    std::string name;
    Task task;
    std::optional<bool> maximize = std::nullopt;

    bool operator==(const StoredTask&) const = default;
};

// The task a stored one gives to a solve, with the given choice between max and min.
inline Task TaskOfStored(const StoredTask& stored, bool maximize) {
    Task task = stored.task;
    task.maximize = maximize;
    return task;
}

// The task a stored one gives to a solve: its stored sense, else `otherwise`.
inline Task TaskOfStoredSense(const StoredTask& stored, bool otherwise) {
    return TaskOfStored(stored, stored.maximize.value_or(otherwise));
}

} // namespace gradijent
