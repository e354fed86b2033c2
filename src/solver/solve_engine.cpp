#include "solver/solve_engine.hpp"

#include "algebra/line_search.hpp"
#include "poly/evaluate.hpp"
#include "poly/term_arrays.hpp"
#include "solver/fast_engine.hpp"

namespace gradijent {

void ComputeGradientAndStepLiterally(WorkingTask& task) {
    task.GradX = PartialDerivative(task.ObjectiveText, 'X', task.ObjectiveCoefs, task.ObjectiveExps,
                                   task.CurX, task.CurY);
    task.GradY = PartialDerivative(task.ObjectiveText, 'Y', task.ObjectiveCoefs, task.ObjectiveExps,
                                   task.CurX, task.CurY);
    const LinePoint line = BuildLinePoint(task.CurX, task.CurY, task.GradX, task.GradY);
    task.LineX = line.x;
    task.LineY = line.y;
    task.LineText = SubstituteLine(task.ObjectiveText, task.LineX, task.LineY, task.ObjectiveCoefs,
                                   task.ObjectiveExps);
    task.Step = OptimalStep(task.LineText);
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
