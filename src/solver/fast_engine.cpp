/*
 * Runs the steps of a solve on parsed terms instead of texts, and falls back to the texts where
 * the parsed way cannot go on. The objective's text still grows with each penalty, so that the
 * fallback can take over at any step. The objective's value is asked for together with the penalty
 * blocks expected next, which lets the gradient step pick up work already done. The fallback of
 * the objective is final for the engine; a constraint falls back by itself.
 */
#include "solver/fast_engine.hpp"

#include "algebra/line_search.hpp"
#include "algebra/parsed_line.hpp"
#include "algebra/terms.hpp"
#include "poly/arithmetic.hpp"
#include "poly/evaluate.hpp"
#include "poly/term_arrays.hpp"
#include "solver/parsed_objective.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace gradijent {

namespace {

class FastEngine final : public SolveEngine {
  public:
    void Start(WorkingTask& task) override {
        // The intake has built the arrays of these texts already.
        if (!objective_.Start(task.ObjectiveText, task.ObjectiveCoefs, task.ObjectiveExps)) {
            literal_ = true;
        }
        // An absent constraint or one that does not parse leaves its flag false; ConstraintValue
        // then reads the text, and the objective stays on the fast way.
        for (std::size_t k = 0; k < 4; ++k) {
            if (task.ConstraintText[k] != kAbsent) {
                constraintParsed_[k] =
                    ParseRegularTerms(task.ConstraintText[k], task.ConstraintCoefs[k],
                                      task.ConstraintExps[k], constraints_[k]);
            }
        }
    }

    float ObjectiveValue(WorkingTask& task) override {
        if (!literal_) {
            try {
                const std::optional<std::vector<std::uint8_t>> next = NextBlocks(task);
                return next ? objective_.ValueAhead(task.CurX, task.CurY, *next)
                            : objective_.Value(task.CurX, task.CurY);
            } catch (const ArithmeticFault&) {
                GoLiteral(task); // the texts say which fault, and where
            }
        }
        return EvaluatePolynomial(task.ObjectiveText, task.ObjectiveCoefs, task.ObjectiveExps,
                                  task.CurX, task.CurY);
    }

    float ConstraintValue(WorkingTask& task, std::size_t k) override {
        if (constraintParsed_[k]) {
            try {
                // A fault here does not make the engine literal: this one value is worked out
                // again from the text, which raises the fault itself if it is real.
                return EvaluateParsed(constraints_[k], task.CurX, task.CurY);
            } catch (const ArithmeticFault&) {
            }
        }
        return EvaluatePolynomial(task.ConstraintText[k], task.ConstraintCoefs[k],
                                  task.ConstraintExps[k], task.CurX, task.CurY);
    }

    void AugmentWithPenalties(WorkingTask& task) override {
        if (literal_) {
            gradijent::AugmentWithPenalties(task);
            return;
        }
        bool irregular = false;
        for (std::size_t k = 0; k < 4; ++k) {
            if (task.ConstraintText[k] == kAbsent) {
                continue;
            }
            // Only a value above zero is penalised: 0.5 appends a block, while 0, a point on the
            // boundary, does not.
            if (ConstraintValue(task, k) > 0.0f) {
                const PenaltyBlock& penalty = objective_.Block(task, k);
                if (!penalty.text.empty()) {
                    AppendSignedPiece(task.ObjectiveText, penalty.text);
                    // Append stands left of the || so that it runs for each block; the other way
                    // round, the first irregular one would stop the later appends.
                    irregular = !objective_.Append(k) || irregular;
                }
            }
        }
        // Waits until the loop is over: GoLiteral clears objective_, which the loop still asks for
        // blocks, and builds the arrays from the text with all penalties in it.
        if (irregular) {
            GoLiteral(task);
        }
    }

    void ComputeGradientAndStep(WorkingTask& task) override {
        if (!literal_) {
            try {
                FastGradientAndStep(task);
                return;
            } catch (const ArithmeticFault&) {
            } catch (const NotFixedNotation&) {
            }
            // The literal step starts again from the same point and works out gradient and step
            // anew.
            GoLiteral(task);
        }
        ComputeGradientAndStepLiterally(task);
    }

    long ObjectiveTerms(const WorkingTask& task) override {
        // GoLiteral has emptied objective_, so the terms must then be counted in the text.
        return literal_ ? CountTerms(task.ObjectiveText) : objective_.Terms();
    }

  private:
    // From here on every step works on the texts, which need their arrays.
    void GoLiteral(WorkingTask& task) {
        literal_ = true;
        objective_.Clear();
        // On the fast way penalties were added to the text alone, so the arrays may lag behind it
        // and are built anew.
        BuildTermArrays(task.ObjectiveText, task.ObjectiveCoefs, task.ObjectiveExps);
    }

    // The blocks the penalties will append at the current point, as far as that is
    // known without building a block or meeting a fault.
    std::optional<std::vector<std::uint8_t>> NextBlocks(WorkingTask& task) {
        // An empty list and nullopt differ: empty says that no block will come, nullopt that it
        // cannot be told, and the caller then takes the plain Value.
        std::vector<std::uint8_t> next;
        for (std::size_t k = 0; k < 4; ++k) {
            if (task.ConstraintText[k] == kAbsent) {
                continue;
            }
            float value = 0.0f;
            try {
                value = ConstraintValue(task, k);
            } catch (const ArithmeticFault&) {
                // The constraints are asked ahead of their turn here, so a fault must not end the
                // objective's value; it comes up again when the penalties are due.
                return std::nullopt;
            }
            if (value > 0.0f) {
                // Building a block just for this forecast is avoided; AugmentWithPenalties asks
                // for it when it is needed.
                if (!objective_.Built(k)) {
                    return std::nullopt;
                }
                if (objective_.Ready(k)) {
                    next.push_back(static_cast<std::uint8_t>(k));
                }
            }
        }
        return next;
    }

    void FastGradientAndStep(WorkingTask& task) {
        // Uses the step prepared along with the objective's value, if there is one for this point;
        // otherwise gradient and sums are computed in two passes below.
        if (const std::optional<ParsedObjective::StepAhead> ahead =
                objective_.TakeStepAhead(task.CurX, task.CurY)) {
            task.GradX = ahead->gradX;
            task.GradY = ahead->gradY;
            task.Step = StepFromSums(ahead->sums);
            return;
        }
        // Kept in locals until the sums are done, so a fault in either pass leaves the task's
        // gradient untouched.
        float gradX = 0.0f;
        float gradY = 0.0f;
        objective_.Gradient(task.CurX, task.CurY, gradX, gradY);
        const StepSums sums = objective_.Sums(task.CurX, task.CurY, gradX, gradY);
        task.GradX = gradX;
        task.GradY = gradY;
        task.Step = StepFromSums(sums);
    }

    // Goes from false to true once and is never set back.
    bool literal_ = false;
    ParsedObjective objective_;
    std::array<bool, 4> constraintParsed_{};
    std::array<std::vector<ParsedTerm>, 4> constraints_;
};

} // namespace

std::unique_ptr<SolveEngine> MakeFastEngine() {
    return std::make_unique<FastEngine>();
}

} // namespace gradijent
