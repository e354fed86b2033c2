#pragma once

#include "solver/task_window.hpp"

#include <string>
#include <string_view>

namespace gradijent {

// A term list of the objective: a, aX, aY, aX^d, aY^d (d 1 or 2, also ^+d), aXY, aYX.
bool IsValidObjective(std::string_view text);

// A constraint line: one side, or side relation side with one of < > <= >= =< =>;
// a side is empty or a term list of a, aX, aY; both sides empty is not a line.
bool IsValidConstraintLine(std::string_view line);

// An optional sign, digits with at most one ".", at least one digit.
bool IsCompleteNumber(std::string_view text);

// Checks the normalised task fields before anything is parsed; the message to
// show for the first fault found, or the empty text when the task may be solved.
std::string CheckTaskInput(const TaskWindow& window);

} // namespace gradijent
