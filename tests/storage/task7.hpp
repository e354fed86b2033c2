#pragma once

#include "storage/task_file.hpp"

#include <string>

namespace gradijent::testing {

// The example task: max -X^2-Y^2+4X+6Y subject to X+Y<=3 from (0, 0).
inline const StoredTask kTask7{"7", {"-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", "10", true}};

// The example task under another name.
inline StoredTask Named(const std::string& name) {
    StoredTask task = kTask7;
    task.name = name;
    return task;
}

} // namespace gradijent::testing
