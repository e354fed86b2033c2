#pragma once

#include <string>
#include <string_view>

namespace gradijent {

// The square of one term: a fixed text for a lone variable, otherwise the
// squared coefficient followed by the variable and "^2". A term whose last
// character is neither a variable nor a number character comes back unchanged.
std::string SquareTerm(std::string_view term);

// The coefficient of a linear term; variable is set to its letter, or left as
// the caller preset it ("N") when the term has none.
float ReadXYTerm(std::string_view term, std::string& variable);

// The variable part of the product of two variable parts ("N" for none).
std::string MultiplyVariables(std::string_view a, std::string_view b);

// 2*a*b over all terms a of the text a, beginning with a sign; the empty text
// when a has no terms.
std::string DoubledCrossProducts(std::string_view a, std::string_view b);

// The text of p squared, over all terms t1..tn of p: t1^2, then for every
// later term tj the cross products 2*ti*tj (i < j) followed by tj^2.
std::string SquarePolynomial(std::string_view p);

} // namespace gradijent
