#pragma once

#include <string>
#include <string_view>

namespace gradijent {

std::string SquareTerm(std::string_view term);

// The coefficient of a linear term; variable is set to its letter, or left as
// the caller preset it ("N") when the term has none.
float ReadXYTerm(std::string_view term, std::string& variable);

std::string MultiplyVariables(std::string_view a, std::string_view b);

// 2*a*b summed over all terms a of the text a, always beginning with a sign.
std::string DoubledCrossProducts(std::string_view a, std::string_view b);

// The text of p squared, over all terms of p.
std::string SquarePolynomial(std::string_view p);

} // namespace gradijent
