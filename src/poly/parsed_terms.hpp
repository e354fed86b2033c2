#pragma once

#include "poly/extended.hpp"
#include "poly/term_arrays.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace gradijent {

// One term of a polynomial text, read once: what the scans of the text make of
// it (evaluation, derivatives, the line) and its coefficient from the arrays.
struct ParsedTerm {
    enum class Shape : std::uint8_t { Constant, Power, Product };
    Shape shape = Shape::Constant;
    char first = 0;            // the letter of a power, the first letter of a product
    char second = 0;           // the second letter of a product
    std::uint8_t exponent = 0; // a power's exponent, 1 or 2
    float coefficient = 0.0f;  // as the term arrays hold it
};

// The terms of a text in which every term has one of the regular shapes: an
// optional sign, digits with at most one point, and then nothing (a constant,
// which needs a digit), X, Y, X^1, X^2, X^+1, X^+2, Y^1 ... Y^+2, XY or YX. Every
// objective the input check admits and every penalty written in fixed notation
// has them; on such texts the scans meet the terms one by one with exactly these
// array entries, so a text appended after a sign appends its terms. Returns
// false, with out emptied, for a text with any other term.
bool ParseRegularTerms(std::string_view text, std::vector<ParsedTerm>& out);
// The same with the term arrays already built from the text.
bool ParseRegularTerms(std::string_view text, const dNizKoef& coefs, const dNizEksp& exps,
                       std::vector<ParsedTerm>& out);

// What the evaluation adds for the term at (x, y) before the sum is stored.
inline Extended ValueSummand(const ParsedTerm& term, float x, float y) {
    const Extended c = term.coefficient;
    switch (term.shape) {
    case ParsedTerm::Shape::Constant:
        return c;
    case ParsedTerm::Shape::Power: {
        const Extended v = term.first == 'X' ? x : y;
        return term.exponent == 1 ? v * c : (v * v) * c;
    }
    case ParsedTerm::Shape::Product: {
        const Extended v = term.first == 'X' ? x : y;
        const Extended w = term.second == 'X' ? x : y;
        return c * v * w;
    }
    }
    return c;
}

// The stored term the partial derivative by variable adds for the term, or
// nothing (false) when the term does not hold the variable. A term beyond the
// range of Single raises the fault of its store.
bool DerivativeSummand(const ParsedTerm& term, char variable, float x, float y, float& summand);

// The value of the parsed text at (x, y), every addition stored.
float EvaluateParsed(const std::vector<ParsedTerm>& terms, float x, float y);

} // namespace gradijent
