#pragma once

#include <string>
#include <vector>

namespace gradijent {

// A task as the user typed it: every text exactly as given, nothing read as a number yet.
// The constraint lines are the lines of the constraint box (a final empty line is not a
// line, but empty lines between others are).
struct Task {
    std::string objective;
    std::vector<std::string> constraints;
    std::string x0;
    std::string y0;
    std::string accuracy;
    std::string constant;
    bool maximize = true;

    bool operator==(const Task&) const = default;
};

} // namespace gradijent
