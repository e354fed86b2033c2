#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// ScaleHPolynomial in two halves, so that a text in h scaled by many factors
// is cut and read only once: the terms of p as the scaling reads them (an
// h-part "N" already turned into the empty text), then the scaled text.
std::vector<HTerm> ReadScalableHTerms(std::string_view p);
std::string ScaleHTerms(const std::vector<HTerm>& terms, float factor);

// Texts in h multiplied out term by term; every term of p (of a and b) is used.
// P*T, or 2*P*T when doubled is set.
std::string MultiplyByHTerm(std::string_view p, std::string_view t, bool doubled);
// A*B, the products in the order a1*b1, a2*b1, a1*b2, a2*b2.
std::string MultiplyLinear(std::string_view a, std::string_view b);
// P^2 in the order t1^2, 2*t1*t2, t2^2, then 2*(t1+t2)*t3, t3^2 and so on.
std::string SquareLinear(std::string_view p);

// Every term of p multiplied by the coefficient read from k.
std::string ScaleHPolynomial(std::string_view p, std::string_view k);

} // namespace gradijent
