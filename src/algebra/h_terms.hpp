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

// Reads one term of a text in h. A term of any other shape (a higher power of
// h, an upper-case H, text after the h-part) is read as a constant: its
// coefficient is what ReadNumber makes of the whole term.
HTerm ReadHTerm(std::string_view term);

// The h-part of the product of two terms with h-parts a and b. Beyond the
// first-degree factors of the line polynomial the degrees simply add ("h^2"
// times "h" gives "h^3"); a part that is not a power of h counts as a constant.
std::string MultiplyHParts(std::string_view a, std::string_view b);

} // namespace gradijent
