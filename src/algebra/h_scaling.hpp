#pragma once

#include "algebra/h_terms.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace gradijent {

// ScaleHPolynomial in two halves, so that a text in h scaled by many factors
// is cut and read only once: the terms of p as the scaling reads them (an
// h-part "N" already turned into the empty text), then the scaled text.
std::vector<HTerm> ReadScalableHTerms(std::string_view p);
std::string ScaleHTerms(const std::vector<HTerm>& terms, float factor);

} // namespace gradijent
