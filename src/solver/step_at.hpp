#pragma once

#include "algebra/line_search.hpp"
#include "poly/arithmetic.hpp"
#include "poly/term_arrays.hpp"
#include "solver/working_task.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace gradijent {

struct MovedPoint {
    float x = 0.0f;
    float y = 0.0f;
};
// The point reached from (x, y) by |step| along the gradient (max) or against it (min).
MovedPoint MoveAlongGradient(float x, float y, float gradX, float gradY, float step, bool maximize);

// One iteration of the method from a point on an objective text.
struct StepRequest {
    std::string_view objective;
    float x = 0.0f;
    float y = 0.0f;
    bool maximize = true;
    // The constraints and the constant whose penalties are appended at the point (its
    // other fields are not read); none: nothing is appended.
    const WorkingTask* penalties = nullptr;
    // F at the point, and the move: the solve evaluates and moves at its own moments.
    bool value = true;
    bool move = true;
    // The objective's arrays when the caller keeps them; built from the text otherwise.
    const dNizKoef* coefs = nullptr;
    const dNizEksp* exps = nullptr;
    // Numbers taken as given (a student's own) in place of the method's: each is used by
    // the pieces after it, while the step still reports the method's own number.
    std::optional<float> gradX;
    std::optional<float> gradY;
    std::optional<float> step;
};

// The pieces of an iteration, in the method's order.
enum class StepPiece {
    Value,    // F at the point
    Gradient, // dF/dX and dF/dY on the objective with its penalties
    Line,     // the line, the substitution, A and B, and h
    Move,     // the point reached
};

// What the iteration computes, in the method's order: F at the point, the penalties
// appended there, the gradient on the objective with them, the line through the point
// along the gradient, the objective substituted on it, the sums A and B, the signed step
// h and the point the move reaches. A piece that faults stays empty and the first fault
// is kept; the pieces that need it stay empty, those that do not are still computed.
struct IterationStep {
    std::optional<float> value;
    std::string penalty; // appended at the point: "" for none, or when it faulted
    // The objective with the penalty, on which the gradient and the step are taken; only
    // when penalties were asked for (the request's objective otherwise).
    std::string objective;
    std::optional<float> gradX;
    std::optional<float> gradY;
    std::string lineX; // as far as the line got before a fault
    std::string lineY;
    std::string lineText;
    std::optional<StepSums> sums;
    std::optional<float> step;
    std::optional<MovedPoint> moved;
    std::optional<FaultKind> fault; // the first fault, and the piece it stopped
    StepPiece faultPiece = StepPiece::Value;
    // Penalties that cannot be computed are left out, and the gradient is taken on the
    // objective without them; the solve never gets there, as its own step faults first.
    std::optional<FaultKind> penaltyFault;

    // Raises the first fault, for the solve, where a fault ends the run.
    void RaiseAnyFault() const;
};

IterationStep StepAt(const StepRequest& request);

// StepAt where F at the point is known and the penalties are in the objective already,
// on the arrays the caller keeps for it; a fault is raised, as in the solve.
IterationStep StepOnArrays(std::string_view objective, const dNizKoef& coefs, const dNizEksp& exps,
                           float x, float y, bool maximize, bool move);

} // namespace gradijent
