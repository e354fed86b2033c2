/*
 * Answers the page's small questions about its input fields: whether a character may be typed,
 * which message belongs to a field, what the limits are and what value an expression has at a
 * point. Both key functions look up their rule through RuleOfField, so they agree on the field
 * numbers.
 */
#include "field_request.hpp"

#include "poly/numbers.hpp"
#include "solver/input_check.hpp"
#include "solver/iteration_history.hpp"
#include "solver/solve_limits.hpp"
#include "storage/text_file.hpp"

#include <optional>

namespace gradijent::web {

namespace {

// Fields 3 and 4 share one rule. A null result marks a number without a rule: KeyPermits then
// refuses every character and KeyMessage gives an empty text.
const KeyRule* RuleOfField(int field) {
    switch (field) {
    case 1:
        return &kObjectiveKeys;
    case 2:
        return &kConstraintKeys;
    case 3:
    case 4:
        return &kStartPointKeys;
    case 5:
        return &kAccuracyKeys;
    case 6:
        return &kConstantKeys;
    default:
        return nullptr;
    }
}

} // namespace

bool KeyPermits(int field, int character) {
    const KeyRule* rule = RuleOfField(field);
    return rule != nullptr && KeyRulePermits(*rule, static_cast<char32_t>(character));
}

std::string KeyMessage(int field) {
    const KeyRule* rule = RuleOfField(field);
    return rule != nullptr ? std::string(rule->message) : std::string();
}

Json LimitsAnswer() {
    Json limits;
    limits["maxIterations"] = kDefaultMaxIterations;
    limits["maxTerms"] = kDefaultMaxTerms;
    limits["maxObjectiveTerms"] = kMaxObjectiveTerms;
    limits["maxConstraintTerms"] = kMaxConstraintTerms;
    limits["maxFileBytes"] = kMaxStoredFileBytes;
    return limits;
}

Json ValueAnswer(const Json& request) {
    // An absent x or y counts as 0, and both are narrowed to float before the evaluation.
    const std::optional<float> value = ConstraintValueAt(
        JsonText(request, "expression"), static_cast<float>(request.value("x", 0.0)),
        static_cast<float>(request.value("y", 0.0)));
    Json answer;
    // The number travels as text made by NumberText; null means the expression gave no value.
    answer["value"] = value ? Json(NumberText(*value)) : Json(nullptr);
    return answer;
}

} // namespace gradijent::web
