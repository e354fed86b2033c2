#pragma once

#include "poly/term_arrays.hpp"

#include <string>
#include <string_view>

namespace gradijent {

struct LinePoint {
    std::string x; // LineX: CurX + GradX*h
    std::string y; // LineY: CurY + GradY*h
};
LinePoint BuildLinePoint(float curX, float curY, float gradX, float gradY);

// The objective along the line as a text in h (its own constants left out).
// A term of a shape without a rule (a power above 2 or X^0, a product with an
// exponent, a letter followed by a digit, a lower-case letter) is left out, as
// is a term whose coefficient or exponent slot lies beyond the arrays.
std::string SubstituteLine(std::string_view objective, std::string_view lineX,
                           std::string_view lineY, const dNizKoef& coefs, const dNizEksp& exps);

// h = -A / B, where A sums the coefficients of h and B twice those of h^2;
// raises the division-by-zero fault (A != 0, B = 0) or the invalid-operation
// fault (A = B = 0).
float OptimalStep(std::string_view lineText);

// A and B of the line text, each a Single rounded after every addition.
struct StepSums {
    float a = 0.0f;
    float b = 0.0f;
};
StepSums LineStepSums(std::string_view lineText);
// -A / B stored as a Single, with the faults of OptimalStep.
float StepFromSums(const StepSums& sums);

} // namespace gradijent
