#pragma once

#include "algebra/working_task.hpp"

#include <string>
#include <string_view>

namespace gradijent {

// Appends K*g^2 to ObjectiveText for every present constraint g violated at
// (CurX, CurY), in the order 1..4, and rebuilds the objective's arrays once.
void AugmentWithPenalties(WorkingTask& task);

// Every term of p multiplied by the constant read from k.
std::string ScalePolynomial(std::string_view p, std::string_view k);

struct CoefficientSplit {
    float coefficient = 0.0f;
    std::string variable; // the variable part, possibly empty
};
CoefficientSplit SplitCoefficient(std::string_view term);

} // namespace gradijent
