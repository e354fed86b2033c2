/*
 * Supplies the engine that works on the texts themselves and chooses between it and the fast one.
 * The literal engine keeps no state of its own: each call reads the texts, their arrays and the
 * current point from the WorkingTask, so text and arrays must match at every call. The gradient
 * step writes its results back into the same task.
 */
#include "solver/solve_engine.hpp"

#include "algebra/line_search.hpp"
#include "poly/evaluate.hpp"
#include "poly/term_arrays.hpp"
#include "solver/fast_engine.hpp"
#include "solver/step_at.hpp"

#include <utility>

namespace gradijent {

void ComputeGradientAndStepLiterally(WorkingTask& task) {
    // The solve moves at the start of the next iteration.
    IterationStep step = StepOnArrays(task.ObjectiveText, task.ObjectiveCoefs, task.ObjectiveExps,
                                      task.CurX, task.CurY, task.Maximize, false);
    // StepOnArrays raises a fault before it returns, so these optionals are filled here, and a
    // fault leaves the task's previous gradient, line texts and step unchanged.
    task.GradX = *step.gradX;
    task.GradY = *step.gradY;
    task.LineX = std::move(step.lineX);
    task.LineY = std::move(step.lineY);
    task.LineText = std::move(step.lineText);
    task.Step = *step.step;
}

namespace {

// The method as written: every step on the texts and their arrays.
class LiteralEngine final : public SolveEngine {
  public:
    void Start(WorkingTask&) override {}

    float ObjectiveValue(WorkingTask& task) override {
        return EvaluatePolynomial(task.ObjectiveText, task.ObjectiveCoefs, task.ObjectiveExps,
                                  task.CurX, task.CurY);
    }

    float ConstraintValue(WorkingTask& task, std::size_t k) override {
        return EvaluatePolynomial(task.ConstraintText[k], task.ConstraintCoefs[k],
                                  task.ConstraintExps[k], task.CurX, task.CurY);
    }

    // The qualifier matters: inside the class the bare name finds this member, not the free
    // function.
    void AugmentWithPenalties(WorkingTask& task) override { gradijent::AugmentWithPenalties(task); }

    void ComputeGradientAndStep(WorkingTask& task) override {
        ComputeGradientAndStepLiterally(task);
    }

    long ObjectiveTerms(const WorkingTask& task) override { return CountTerms(task.ObjectiveText); }
};

} // namespace

std::unique_ptr<SolveEngine> MakeSolveEngine(SolveEngineKind kind) {
    if (kind == SolveEngineKind::Fast) {
        return MakeFastEngine();
    }
    return std::make_unique<LiteralEngine>();
}

} // namespace gradijent
