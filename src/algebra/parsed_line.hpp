#pragma once

#include "poly/parsed_terms.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace gradijent {

// Thrown when a number on the way to the line polynomial would be written in
// scientific notation: its "E+" would cut the texts into other terms, so only
// the texts themselves can say what follows.
struct NotFixedNotation {};

// The terms in h, in text order, of a power or product of the line point as
// the line texts hold them once written and read back: the numbers of
// ReadScalableHTerms(SquareLinear(LineX)) and its kin, without the texts.
struct HFactor {
    std::array<float, 4> coefficient{};
    std::array<std::uint8_t, 4> degree{}; // 0, 1 or 2
    int count = 0;
};

// The factors of the line (CurX + GradX*h, CurY + GradY*h) that objective terms
// ask for, each computed once. A product or square beyond the range of Single
// raises the fault of its store.
class LineFactors {
  public:
    LineFactors(float curX, float curY, float gradX, float gradY);

    // The line coordinate of 'X' or 'Y' (exponent 1) or its square (exponent 2).
    const HFactor& Power(char letter, int exponent);
    // The product of two line coordinates, first's terms inner.
    const HFactor& Product(char first, char second);

  private:
    struct Line {
        HFactor read; // the coordinate's terms as read back
        bool fixed = true;
    };
    const Line& LineOf(char letter) const { return letter == 'X' ? x_ : y_; }

    Line x_;
    Line y_;
    std::array<std::optional<HFactor>, 6> cache_;
};

// The additions to A (the coefficients of h) and to B (of h^2, doubled when
// added) that OptimalStep makes for one objective term, appended in text order.
void AppendStepSummands(const ParsedTerm& term, LineFactors& factors, std::vector<float>& a,
                        std::vector<float>& b);

} // namespace gradijent
