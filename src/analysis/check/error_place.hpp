#pragma once

#include "analysis/check/cell_check.hpp"
#include "analysis/check/working_chain.hpp"

#include <vector>

namespace gradijent {

// The working in which a wrong number belongs, recomputed from the student's own
// previous numbers, with the first place marked where their number parts from it:
// a derivative or objective term, the direction of the move, a coefficient of F(h)
// or dF/dh, the division that gives h, or else the number itself.
// X, Y and F of row k >= 1 belong to the move of iteration k; the start point, F at
// the start and the gradient and step of row k to the working at point k.
MarkedWorking ErrorWorking(const Run& run, const std::vector<ChainRow>& chain,
                           const CellCheck& cell, const CheckOptions& options);

} // namespace gradijent
