#pragma once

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

} // namespace gradijent
