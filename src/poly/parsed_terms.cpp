/*
 * Turns a polynomial text into terms that can be evaluated and differentiated without scanning the
 * text again. The text is cut at its term boundaries and each piece is matched against a few
 * shapes, while the coefficients come from the arrays of BuildTermArrays. A parse succeeds only if
 * both readings agree on the number of terms and on the exponents; otherwise the list comes back
 * empty.
 */
#include "poly/parsed_terms.hpp"

#include "poly/arithmetic.hpp"
#include "poly/term_arrays.hpp"

namespace gradijent {

namespace {

// The shape of one term (with its sign, if any), or false when it has none of
// the regular shapes.
bool ReadShape(std::string_view term, ParsedTerm& parsed) {
    std::size_t p = 0;
    if (p < term.size() && IsSign(term[p])) {
        ++p;
    }
    bool digit = false;
    bool point = false;
    for (; p < term.size(); ++p) {
        if (IsDigitChar(term[p])) {
            digit = true;
        } else if (term[p] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A letter without digits passes, but a point needs a digit: X is accepted, .X is not.
    if (point && !digit) {
        return false;
    }
    const std::string_view rest = term.substr(p);
    if (rest.empty()) {
        parsed.shape = ParsedTerm::Shape::Constant;
        return digit;
    }
    if (!IsUpperVariable(rest[0])) {
        return false;
    }
    parsed.first = rest[0];
    if (rest.size() == 1) {
        parsed.shape = ParsedTerm::Shape::Power;
        parsed.exponent = 1;
        return true;
    }
    // XX is no product; it falls through and fails the test for '^' below.
    if (rest.size() == 2 && IsUpperVariable(rest[1]) && rest[1] != rest[0]) {
        parsed.shape = ParsedTerm::Shape::Product;
        parsed.second = rest[1];
        return true;
    }
    std::string_view exponent = rest.substr(1);
    if (exponent.empty() || exponent[0] != '^') {
        return false;
    }
    exponent.remove_prefix(1);
    // The plus of X^+2 is still here because a sign after '^' does not end a term. X^-1 keeps its
    // minus and fails the length test below, as X^12 does.
    if (!exponent.empty() && exponent[0] == '+') {
        exponent.remove_prefix(1);
    }
    if (exponent.size() != 1 || (exponent[0] != '1' && exponent[0] != '2')) {
        return false;
    }
    parsed.shape = ParsedTerm::Shape::Power;
    parsed.exponent = static_cast<std::uint8_t>(exponent[0] - '0');
    return true;
}

// The exponent slots the term arrays give a term of this shape, in order.
bool SlotsAgree(const ParsedTerm& term, const dNizEksp& exps, std::size_t& slot) {
    switch (term.shape) {
    case ParsedTerm::Shape::Constant:
        return slot < exps.size() && exps[slot++] == 0;
    case ParsedTerm::Shape::Power:
        return slot < exps.size() && exps[slot++] == term.exponent;
    case ParsedTerm::Shape::Product:
        // A product takes two slots, both 1, so 3X^2-XY+4 needs the slots 2, 1, 1, 0.
        if (slot + 1 >= exps.size() || exps[slot] != 1 || exps[slot + 1] != 1) {
            return false;
        }
        slot += 2;
        return true;
    }
    return false;
}

} // namespace

bool ParseRegularTerms(std::string_view text, std::vector<ParsedTerm>& out) {
    dNizKoef coefs;
    dNizEksp exps;
    BuildTermArrays(text, coefs, exps);
    return ParseRegularTerms(text, coefs, exps, out);
}

bool ParseRegularTerms(std::string_view text, const dNizKoef& coefs, const dNizEksp& exps,
                       std::vector<ParsedTerm>& out) {
    out.clear();
    if (text.empty()) {
        return false;
    }
    std::size_t start = 0;
    // Starting at 1 keeps a leading sign with the first term, and running to size() closes the
    // last one: -2X+3 is cut at index 3 into -2X and +3.
    for (std::size_t i = 1; i <= text.size(); ++i) {
        if (i == text.size() || IsTermBoundary(text, i)) {
            ParsedTerm term;
            if (!ReadShape(text.substr(start, i - start), term)) {
                out.clear();
                return false;
            }
            out.push_back(term);
            start = i;
        }
    }
    // The coefficients come from the arrays the literal scans use, and the
    // exponent slots must say what the shapes say.
    std::size_t slot = 0;
    // With unequal counts the loop does not run at all, so coefs[t] stays in range.
    bool agree = coefs.size() == out.size();
    for (std::size_t t = 0; agree && t < out.size(); ++t) {
        out[t].coefficient = coefs[t];
        agree = SlotsAgree(out[t], exps, slot);
    }
    if (!agree || slot != exps.size()) {
        out.clear();
        return false;
    }
    return true;
}

// On false, summand keeps its old value, so the result must be tested before summand is used.
bool DerivativeSummand(const ParsedTerm& term, char variable, float x, float y, float& summand) {
    const Extended c = term.coefficient;
    switch (term.shape) {
    case ParsedTerm::Shape::Constant:
        return false;
    case ParsedTerm::Shape::Power: {
        if (term.first != variable) {
            return false;
        }
        const Extended v = variable == 'X' ? x : y;
        // exponent * coefficient times v to the exponent less one; for a linear
        // term that is the coefficient itself, exactly
        summand = term.exponent == 1 ? term.coefficient : StoreSingle(v * (2 * c));
        return true;
    }
    case ParsedTerm::Shape::Product: {
        if (term.first != variable && term.second != variable) {
            return false;
        }
        // the other letter's coordinate
        const char partner = term.first == variable ? term.second : term.first;
        // 2XY by X at y = 5 gives 2 * 5 = 10.
        summand = StoreSingle(c * static_cast<Extended>(partner == 'X' ? x : y));
        return true;
    }
    }
    return false;
}

float EvaluateParsed(const std::vector<ParsedTerm>& terms, float x, float y) {
    float value = 0.0f;
    for (const ParsedTerm& term : terms) {
        // The sum is narrowed to float after each term, so reordering the terms can change the
        // last bits.
        value = StoreSingle(value + ValueSummand(term, x, y));
    }
    return value;
}

} // namespace gradijent
