#pragma once

#include "solver/task_window.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace gradijent {

// The most terms a task line may have. A linear constraint needs 3 terms and a quadratic
// objective 6; each penalty adds about n*n/2 terms for a constraint of n terms, so these
// keep one penalty block near 2,000 terms while leaving room for any written task.
inline constexpr std::size_t kMaxConstraintTerms = 64;
inline constexpr std::size_t kMaxObjectiveTerms = 1000;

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

// The characters a task field lets through while the user types, and the message that
// answers any other character. Backspace (8) and Enter (13) pass everywhere.
struct KeyRule {
    std::string_view permitted; // besides backspace and Enter
    std::string_view message;   // two lines joined by "\r"
};

bool KeyRulePermits(const KeyRule& rule, char32_t character);

extern const KeyRule kEdit1KeyPress; // the objective
extern const KeyRule kMemo1KeyPress; // the constraint lines
extern const KeyRule kEdit3KeyPress; // start X and start Y
extern const KeyRule kEdit5KeyPress; // the accuracy
extern const KeyRule kEdit6KeyPress; // the penalty constant

} // namespace gradijent
