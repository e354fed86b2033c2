#pragma once

#include "poly/term_arrays.hpp"

#include <string_view>

namespace gradijent {

// The value of a polynomial text at (x, y), scanning the text with the arrays
// built from it. Every addition is rounded to Single.
float EvaluatePolynomial(std::string_view text, const dNizKoef& coefs, const dNizEksp& exps,
                         float x, float y);

// The partial derivative by the variable named 'X' or 'Y' at (x, y).
float PartialDerivative(std::string_view text, char variable, const dNizKoef& coefs,
                        const dNizEksp& exps, float x, float y);

// EvaluatePolynomial and PartialDerivative on a text alone, its arrays built first: for
// a text evaluated once. Arithmetic faults propagate.
float ValueOfText(std::string_view text, float x, float y);
float DerivativeOfText(std::string_view text, char variable, float x, float y);

} // namespace gradijent
