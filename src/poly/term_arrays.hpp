#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gradijent {

// The one-letter text that marks an absent constraint, an absent term of a
// splitting and an absent variable part.
inline constexpr const char* kAbsent = "N";

// One coefficient per term of a polynomial text, in text order.
using dNizKoef = std::vector<float>;
// The exponent slots of the terms in text order (two for a product XY).
using dNizEksp = std::vector<std::uint8_t>;

inline bool IsVariableLetter(char c) {
    return c == 'X' || c == 'Y' || c == 'x' || c == 'y';
}

// The letters the term shapes with a rule are written with; lower case has none.
inline bool IsUpperVariable(char c) {
    return c == 'X' || c == 'Y';
}

inline bool IsSign(char c) {
    return c == '+' || c == '-';
}

inline bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

// A '+' or '-' after the first position that does not directly follow '^'
// ends a term and is the sign of the next one.
inline bool IsTermBoundary(std::string_view text, std::size_t i) {
    return i >= 1 && i < text.size() && IsSign(text[i]) && text[i - 1] != '^';
}

// The number of terms of a polynomial text; at least 1 (also for the empty text).
int CountTerms(std::string_view text);

// The number of exponent slots: one per term and one more per two-letter product.
int CountExponentSlots(std::string_view text);

// The coefficient part of one term, ready for ReadNumber ("1" for X, "-1" for -X).
std::string TermCoefficientText(std::string_view term);

// Fill arrays that the caller sized with CountTerms / CountExponentSlots and
// zero-filled. Neither ever writes past the end of its array: slots that do not
// fit (texts outside the notation) are dropped.
void ParseCoefficients(std::string_view text, dNizKoef& coefs);
void ParseExponents(std::string_view text, dNizEksp& exps);

// The counted, zero-filled and parsed arrays of a text, in the order the solver uses.
void BuildTermArrays(std::string_view text, dNizKoef& coefs, dNizEksp& exps);

} // namespace gradijent
