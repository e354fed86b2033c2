/*
 * Lengthens the objective text by a penalty for each constraint violated at the current point,
 * then brings its arrays back in line with it.
 */
#include "solver/working_task.hpp"

#include "algebra/penalties.hpp"
#include "algebra/squares.hpp"
#include "algebra/terms.hpp"
#include "poly/evaluate.hpp"
#include "poly/term_arrays.hpp"

namespace gradijent {

void AugmentWithPenalties(WorkingTask& task) {
    // One rebuild after the loop is enough, because the constraints are evaluated on their own
    // arrays.
    bool appended = false;
    for (std::size_t k = 0; k < task.ConstraintText.size(); ++k) {
        const std::string& g = task.ConstraintText[k];
        if (g == kAbsent) {
            continue;
        }
        const float value = EvaluatePolynomial(g, task.ConstraintCoefs[k], task.ConstraintExps[k],
                                               task.CurX, task.CurY);
        // Strictly positive: a point exactly on the boundary, where g = 0, adds no penalty.
        if (value > 0.0f) {
            const std::string penalty = ScalePolynomial(SquarePolynomial(g), task.PenaltyText);
            if (!penalty.empty()) {
                AppendSignedPiece(task.ObjectiveText, penalty);
                appended = true;
            }
        }
    }
    // Values and derivatives scan the text together with its arrays, so the
    // arrays must follow the longer text.
    if (appended) {
        BuildTermArrays(task.ObjectiveText, task.ObjectiveCoefs, task.ObjectiveExps);
    }
}

} // namespace gradijent
