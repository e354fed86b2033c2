#pragma once

#include "poly/term_arrays.hpp"

#include <array>
#include <string>

namespace gradijent {

// The state of one solve. It belongs to the running solve command and nothing
// of it outlives the command. Constraint k (1..4) is held at index k-1.
struct WorkingTask {
    std::string ObjectiveText;
    dNizKoef ObjectiveCoefs;
    dNizEksp ObjectiveExps;
    std::array<std::string, 4> ConstraintText;
    std::array<dNizKoef, 4> ConstraintCoefs;
    std::array<dNizEksp, 4> ConstraintExps;
    float CurX = 0.0f;
    float CurY = 0.0f;
    float GradX = 0.0f;
    float GradY = 0.0f;
    float Step = 0.0f;
    float FValue = 0.0f;
    float FNext = 0.0f;
    float Change = 0.0f;
    float LastChange = 0.0f;
    float Accuracy = 0.0f;
    std::string PenaltyText;
    bool Maximize = false;
    std::string LineX;
    std::string LineY;
    std::string LineText;
    long Iteration = 0;
};

// Appends K*g^2 to ObjectiveText for every present constraint g violated at
// (CurX, CurY), in the order 1..4, and rebuilds the objective's arrays once.
void AugmentWithPenalties(WorkingTask& task);

} // namespace gradijent
