#pragma once

#include "solver/task.hpp"

#include <string>
#include <vector>

namespace gradijent {

// The texts of one stored task, exactly as typed: nothing is converted to a number.
// The choice between max and min is not stored.
struct StoredTask {
    std::string name;
    std::string objective;
    std::vector<std::string> constraintLines;
    std::string startX;
    std::string startY;
    std::string accuracy;
    std::string constant;

    bool operator==(const StoredTask&) const = default;
};

// The task a stored one gives to a solve, with the choice between max and min that the
// file does not hold.
inline Task TaskOfStored(const StoredTask& stored, bool maximize) {
    return {stored.objective, stored.constraintLines, stored.startX, stored.startY,
            stored.accuracy,  stored.constant,        maximize};
}

} // namespace gradijent
