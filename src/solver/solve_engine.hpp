#pragma once

#include "solver/working_task.hpp"

#include <cstddef>
#include <memory>

namespace gradijent {

// How a solve computes its numbers. Both give the same numbers, texts, faults
// and history for every task: the literal engine goes through every text the
// method writes; the fast engine keeps the terms parsed and the numbers as
// numbers wherever that is provably the same, and falls back to the texts
// where it is not.
enum class SolveEngineKind { Literal, Fast };

// The steps of a solve that touch the objective and the constraints. The solve
// itself (its order, its log, its endings) is the same whatever the engine.
class SolveEngine {
  public:
    virtual ~SolveEngine() = default;

    // Once the intake has filled the task, before anything is evaluated.
    virtual void Start(WorkingTask& task) = 0;
    // F at (CurX, CurY).
    virtual float ObjectiveValue(WorkingTask& task) = 0;
    // g at (CurX, CurY) for the present constraint at index k (0..3).
    virtual float ConstraintValue(WorkingTask& task, std::size_t k) = 0;
    // AugmentWithPenalties: K*g^2 appended for every violated constraint.
    virtual void AugmentWithPenalties(WorkingTask& task) = 0;
    // GradX, GradY and the signed Step at (CurX, CurY).
    virtual void ComputeGradientAndStep(WorkingTask& task) = 0;
    // The number of terms of the objective text, as CountTerms gives it.
    virtual long ObjectiveTerms(const WorkingTask& task) = 0;
};

std::unique_ptr<SolveEngine> MakeSolveEngine(SolveEngineKind kind);

// The literal step: the gradient, LineX, LineY and LineText built as texts, and
// the step read from LineText.
void ComputeGradientAndStepLiterally(WorkingTask& task);

} // namespace gradijent
