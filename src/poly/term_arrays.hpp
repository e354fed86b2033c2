#pragma once

#include "poly/notation.hpp"

#include <string>
#include <string_view>

namespace gradijent {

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
