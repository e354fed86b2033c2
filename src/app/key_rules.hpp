#pragma once

#include <string_view>

namespace gradijent {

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
