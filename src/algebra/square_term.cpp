/*
 * Squares one term as text by looking at its last character, which tells a variable term from a
 * constant. Lone variables are settled first, since they have no number to read.
 */
#include "algebra/square.hpp"

#include "poly/number_text.hpp"
#include "poly/read_number.hpp"
#include "poly/single.hpp"

namespace gradijent {

namespace {

// A lone variable, signed or not: its square is written without a coefficient.
bool IsLoneVariable(std::string_view term, char upper, char lower) {
    // The length test leaves a sign standing alone untouched, so that it does not count as a
    // variable.
    if (term.size() == 2 && (term[0] == '+' || term[0] == '-')) {
        term.remove_prefix(1);
    }
    return term.size() == 1 && (term[0] == upper || term[0] == lower);
}

std::string SquaredCoefficient(std::string_view coefficientText) {
    // Rounded to Single twice, once when read and once when squared. The sign drops out: -3 gives
    // 9.
    const float c = StoreSingle(ReadNumber(coefficientText));
    return NumberText(StoreSingle(static_cast<long double>(c) * c));
}

} // namespace

std::string SquareTerm(std::string_view term) {
    if (IsLoneVariable(term, 'X', 'x')) {
        return "X^2";
    }
    if (IsLoneVariable(term, 'Y', 'y')) {
        return "Y^2";
    }
    if (IsLoneVariable(term, 'H', 'h')) {
        return "h^2";
    }
    if (term.empty()) {
        return {};
    }
    const char last = term.back();
    const std::string_view coefficient = term.substr(0, term.size() - 1);
    switch (last) {
    case 'X':
    case 'x':
        return SquaredCoefficient(coefficient) + "X^2";
    case 'Y':
    case 'y':
        return SquaredCoefficient(coefficient) + "Y^2";
    case 'H':
    case 'h':
        return SquaredCoefficient(coefficient) + "h^2";
    // The term ends like a number, so the whole of it is read as the coefficient.
    case '+':
    case ',':
    case '-':
    case '.':
        return SquaredCoefficient(term);
    default:
        if (last >= '0' && last <= '9') {
            return SquaredCoefficient(term);
        }
        // Anything else, such as "3z", is handed back as it stands.
        return std::string(term);
    }
}

} // namespace gradijent
