/*
 * Computes one iteration from a point as a chain of pieces, each run through a wrapper that turns
 * an arithmetic fault into an empty result. StepAt passes each piece's number to the next, letting
 * numbers given in the request take precedence, and returns whatever could be computed.
 * StepOnArrays runs the same chain for the solve but raises the first fault instead of returning a
 * partial step.
 */
#include "solver/step_at.hpp"

#include "poly/evaluate.hpp"

#include <utility>

namespace gradijent {

namespace {

// Runs one piece of the step; a fault leaves its number empty and is kept when first.
template <class Compute>
auto Piece(IterationStep& step, StepPiece piece, Compute&& compute)
    -> std::optional<decltype(compute())> {
    // Only ArithmeticFault becomes an empty result; other exceptions, such as std::bad_alloc, pass
    // through to the caller.
    try {
        return compute();
    } catch (const ArithmeticFault& fault) {
        if (!step.fault) {
            step.fault = fault.kind();
            step.faultPiece = piece;
        }
        return std::nullopt;
    }
}

// The penalties the method appends at (x, y), from the task's constraints and constant.
std::string PenaltiesAt(const WorkingTask& constraints, std::string_view objective, float x,
                        float y, IterationStep& step) {
    // A scratch task lets the solve's own penalty code run without changing the caller's. The
    // objective's arrays are not copied, because that code reads only the constraints' arrays and
    // rebuilds the objective's.
    WorkingTask task;
    task.ConstraintText = constraints.ConstraintText;
    task.ConstraintCoefs = constraints.ConstraintCoefs;
    task.ConstraintExps = constraints.ConstraintExps;
    task.PenaltyText = constraints.PenaltyText;
    task.ObjectiveText = objective;
    task.CurX = x;
    task.CurY = y;
    try {
        AugmentWithPenalties(task);
    } catch (const ArithmeticFault& fault) {
        // Kept apart from step.fault, so RaiseAnyFault does not raise it and the later pieces go
        // on with the bare objective.
        step.penaltyFault = fault.kind();
        return {};
    }
    // The penalties are appended at the end, so what lies past the original length is exactly
    // their text, and empty when nothing was added.
    return task.ObjectiveText.substr(objective.size());
}

} // namespace

MovedPoint MoveAlongGradient(float x, float y, float gradX, float gradY, float step,
                             bool maximize) {
    // The sign of the step is dropped, so `maximize` alone sets the direction: from x = 1 with
    // gradX = 2 and step = -0.5, maximising gives 2 and minimising gives 0.
    const Extended magnitude = step < 0.0f ? -step : step;
    if (maximize) {
        return {StoreSingle(x + gradX * magnitude), StoreSingle(y + gradY * magnitude)};
    }
    return {StoreSingle(x - gradX * magnitude), StoreSingle(y - gradY * magnitude)};
}

void IterationStep::RaiseAnyFault() const {
    if (fault) {
        RaiseFault(*fault);
    }
}

IterationStep StepAt(const StepRequest& request) {
    IterationStep step;
    const float x = request.x;
    const float y = request.y;
    if (request.value) {
        step.value =
            Piece(step, StepPiece::Value, [&] { return ValueOfText(request.objective, x, y); });
    }
    std::string_view objective = request.objective;
    if (request.penalties != nullptr) {
        step.penalty = PenaltiesAt(*request.penalties, request.objective, x, y, step);
        step.objective = std::string(request.objective) + step.penalty;
        // From here on the view points into step.objective, which must stay unchanged while the
        // later pieces read it.
        objective = step.objective;
    }

    // The caller's arrays serve only the objective they were built from.
    dNizKoef builtCoefs;
    dNizEksp builtExps;
    const bool given = request.coefs != nullptr && request.exps != nullptr && step.penalty.empty();
    // The lambda returns true only so that has_value() can tell a finished build from a fault.
    const bool built = given || Piece(step, StepPiece::Gradient, [&] {
                                    BuildTermArrays(objective, builtCoefs, builtExps);
                                    return true;
                                }).has_value();
    const dNizKoef& coefs = given ? *request.coefs : builtCoefs;
    const dNizEksp& exps = given ? *request.exps : builtExps;

    if (built) {
        step.gradX = Piece(step, StepPiece::Gradient,
                           [&] { return PartialDerivative(objective, 'X', coefs, exps, x, y); });
        // Tried even when gradX faulted, since it does not depend on it.
        step.gradY = Piece(step, StepPiece::Gradient,
                           [&] { return PartialDerivative(objective, 'Y', coefs, exps, x, y); });
    }
    const std::optional<float> gradX = request.gradX ? request.gradX : step.gradX;
    const std::optional<float> gradY = request.gradY ? request.gradY : step.gradY;
    if (!gradX || !gradY) {
        return step;
    }
    // A given gradient still gives the line's point, even on arrays that could not be built.
    Piece(step, StepPiece::Line, [&] {
        LinePoint line = BuildLinePoint(x, y, *gradX, *gradY);
        // Stored before the substitution, so both line texts survive a fault there.
        step.lineX = std::move(line.x);
        step.lineY = std::move(line.y);
        if (built) {
            step.lineText = SubstituteLine(objective, step.lineX, step.lineY, coefs, exps);
            step.sums = LineStepSums(step.lineText);
            step.step = StepFromSums(*step.sums);
        }
        return true;
    });
    // A given step still allows the move when the line piece faulted.
    const std::optional<float> used = request.step ? request.step : step.step;
    if (used && request.move) {
        step.moved = Piece(step, StepPiece::Move, [&] {
            return MoveAlongGradient(x, y, *gradX, *gradY, *used, request.maximize);
        });
    }
    return step;
}

IterationStep StepOnArrays(std::string_view objective, const dNizKoef& coefs, const dNizEksp& exps,
                           float x, float y, bool maximize, bool move) {
    StepRequest request;
    request.objective = objective;
    request.x = x;
    request.y = y;
    request.maximize = maximize;
    request.value = false;
    request.move = move;
    // `penalties` stays null, so no penalty text is added and StepAt uses these arrays instead of
    // building its own.
    request.coefs = &coefs;
    request.exps = &exps;
    IterationStep step = StepAt(request);
    step.RaiseAnyFault();
    return step;
}

} // namespace gradijent
