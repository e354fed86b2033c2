#pragma once

#include <string>
#include <string_view>

namespace gradijent {

// A term in h: its coefficient and its h-part ("N" for a constant, "h", "h^1"
// or "h^2"; empty for the empty term).
struct HTerm {
    float coefficient = 0.0f;
    std::string hpart;
};
HTerm ReadHTerm(std::string_view term);

// The h-part of the product of two terms with h-parts a and b.
std::string MultiplyHParts(std::string_view a, std::string_view b);

} // namespace gradijent
