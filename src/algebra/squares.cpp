/*
 * Squares polynomials in X and Y as text, using term reading, variable joining and number rounding
 * in turn. SquarePolynomial splits the text, squares each term with SquareTerm and puts the output
 * of DoubledCrossProducts between the squares. The latter reads coefficients and letters through
 * ReadXYTerm and joins the letters with MultiplyVariables. The marker kAbsent stands for a missing
 * letter along this path and is not written into the result.
 */
#include "algebra/squares.hpp"

#include "algebra/terms.hpp"
#include "poly/arithmetic.hpp"
#include "poly/numbers.hpp"
#include "poly/term_arrays.hpp"

#include <vector>

namespace gradijent {

namespace {

// A lone variable, signed or not: its square is written without a coefficient.
bool IsLoneVariable(std::string_view term, char upper, char lower) {
    // Only a sign followed by one character is shortened; a bare sign keeps its length and fails
    // the letter test below.
    if (term.size() == 2 && (term[0] == '+' || term[0] == '-')) {
        term.remove_prefix(1);
    }
    return term.size() == 1 && (term[0] == upper || term[0] == lower);
}

std::string SquaredCoefficient(std::string_view coefficientText) {
    // The coefficient is a stored Single before it is squared, and the square is rounded again, so
    // both roundings show in the text.
    const float c = StoreSingle(ReadNumber(coefficientText));
    return NumberText(StoreSingle(static_cast<Extended>(c) * c));
}

} // namespace

std::string SquareTerm(std::string_view term) {
    // These cases must come before the cut below, which would leave an empty text or a bare sign
    // as the coefficient.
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
    // The sign stays with the number and vanishes in squaring, so "-3X" is read as -3 and yields
    // 9.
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
    // A constant keeps its last character, as that belongs to the number.
    case '+':
    case ',':
    case '-':
    case '.':
        return SquaredCoefficient(term);
    default:
        if (last >= '0' && last <= '9') {
            return SquaredCoefficient(term);
        }
        return std::string(term);
    }
}

namespace {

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
        // So "2x" yields "x", while a lone "x" yields "X".
        letter = term.back(); // kept in the case in which it is written
        coefficient = StoreSingle(ReadNumber(term.substr(0, term.size() - 1)));
    } else {
        // A constant returns without touching variable, which keeps the caller's preset.
        return StoreSingle(ReadNumber(term));
    }
    variable = std::string(1, letter);
    return coefficient;
}

std::string MultiplyVariables(std::string_view a, std::string_view b) {
    // The second test keeps two constants from turning into "N^2".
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
    // The letters are not sorted: Y and X give "YX".
    return std::string(a) + std::string(b);
}

std::string DoubledCrossProducts(std::string_view a, std::string_view b) {
    std::string vb = kAbsent;
    const float kb = StoreSingle(Extended(2) * ReadXYTerm(b, vb));
    SignedJoin result;
    ForEachTerm(a, [&](std::string_view term) {
        // Preset afresh for each term; a variable shared between rounds would carry the last
        // letter over into a following constant.
        std::string v = kAbsent;
        const float k = StoreSingle(static_cast<Extended>(ReadXYTerm(term, v)) * kb);
        result.Add(NumberText(k) + MultiplyVariables(v, vb));
    });
    // SquarePolynomial appends this text without a joining step, so the sign has to be here
    // already.
    if (!result.text.empty() && !BeginsWithSign(result.text)) {
        result.text.insert(result.text.begin(), '+');
    }
    return result.text;
}

std::string SquarePolynomial(std::string_view p) {
    std::vector<std::string_view> terms;
    ForEachTerm(p, [&](std::string_view term) { terms.push_back(term); });
    if (terms.empty()) {
        return {};
    }
    std::string result = SquareTerm(terms[0]);
    // For X+2Y+3, the round with 2Y adds 4XY and 4Y^2, and the round with 3 adds 6X, 12Y and 9.
    for (std::size_t j = 1; j < terms.size(); ++j) {
        // The terms before tj, exactly as they stand at the front of p.
        const std::string_view before =
            p.substr(0, static_cast<std::size_t>(terms[j].data() - p.data()));
        // The cross products go before the square; swapping the two would change the order of
        // terms in the text.
        result += DoubledCrossProducts(before, terms[j]);
        AppendSignedPiece(result, SquareTerm(terms[j]));
    }
    return result;
}

} // namespace gradijent
