#pragma once

#include "solver/solve_limits.hpp"
#include "solver/solver_messages.hpp"
#include "solver/task.hpp"

#include <cstddef>
#include <optional>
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

// Why the intake refuses a task: the message, and the constraint line (1..4) it names.
struct InputRefusal {
    SolverMessage message = SolverMessage::FieldEmpty;
    int constraint = 0;
};

// Checks the normalised task texts before anything is parsed; the first fault found, or
// none when the task may be solved.
std::optional<InputRefusal> CheckTaskInput(const Task& task);

// The characters a task field lets through while the user types, and the message that
// answers any other character. Backspace (8) and Enter (13) pass everywhere.
struct KeyRule {
    std::string_view permitted; // besides backspace and Enter
    std::string_view message;   // two lines joined by "\r"
};

bool KeyRulePermits(const KeyRule& rule, char32_t character);

extern const KeyRule kObjectiveKeys;  // the objective
extern const KeyRule kConstraintKeys; // the constraint lines
extern const KeyRule kStartPointKeys; // start X and start Y
extern const KeyRule kAccuracyKeys;   // the accuracy
extern const KeyRule kConstantKeys;   // the penalty constant

} // namespace gradijent
