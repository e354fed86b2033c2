#pragma once

#include <string>
#include <string_view>

namespace gradijent {

// Every term of p multiplied by the constant read from k.
std::string ScalePolynomial(std::string_view p, std::string_view k);

struct CoefficientSplit {
    float coefficient = 0.0f;
    std::string variable; // the variable part, possibly empty
};
CoefficientSplit SplitCoefficient(std::string_view term);

} // namespace gradijent
