#include "algebra/square.hpp"

#include "algebra/working_task.hpp"
#include "poly/read_number.hpp"
#include "poly/single.hpp"

namespace gradijent {

namespace {

bool IsOneOf(std::string_view term, std::initializer_list<std::string_view> forms) {
    for (std::string_view form : forms) {
        if (term == form) {
            return true;
        }
    }
    return false;
}

bool IsSingleLetter(std::string_view part) {
    return IsOneOf(part, {"x", "y", "X", "Y"});
}

} // namespace

float ReadXYTerm(std::string_view term, std::string& variable) {
    // The letter found, if any; the caller's preset stays when there is none.
    char letter = 0;
    float coefficient = 0.0f;
    if (IsOneOf(term, {"+x", "+X", "x", "X"})) {
        letter = 'X';
        coefficient = 1.0f;
    } else if (IsOneOf(term, {"-x", "-X"})) {
        letter = 'X';
        coefficient = -1.0f;
    } else if (IsOneOf(term, {"+y", "+Y", "y", "Y"})) {
        letter = 'Y';
        coefficient = 1.0f;
    } else if (IsOneOf(term, {"-y", "-Y"})) {
        letter = 'Y';
        coefficient = -1.0f;
    } else if (!term.empty() && IsSingleLetter(term.substr(term.size() - 1))) {
        letter = term.back(); // kept in the case in which it is written
        coefficient = StoreSingle(ReadNumber(term.substr(0, term.size() - 1)));
    } else {
        return StoreSingle(ReadNumber(term));
    }
    variable = std::string(1, letter);
    return coefficient;
}

std::string MultiplyVariables(std::string_view a, std::string_view b) {
    if (a == b && a != kAbsent) {
        return std::string(a) + "^2";
    }
    if (a == kAbsent && b == kAbsent) {
        return {};
    }
    // ReadXYTerm gives nothing but "N" and single letters; any other part is
    // kept as it is, next to a missing one.
    if (b == kAbsent) {
        return std::string(a);
    }
    if (a == kAbsent) {
        return std::string(b);
    }
    return std::string(a) + std::string(b);
}

} // namespace gradijent
