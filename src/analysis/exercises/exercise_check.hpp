#pragma once

#include "analysis/exercises/exercise_request.hpp"
#include "solver/task.hpp"

#include <functional>
#include <optional>

namespace gradijent {

// Why a candidate was kept or left out; the generator counts them.
enum class CandidateVerdict {
    Kept,
    NotEnded,    // refused, diverged, faulted or stopped by a bound
    OutOfRange,  // ended by the stopping rule with too few or too many iterations
    LargeNumber, // a number of the log reaches kExerciseNumberLimit in magnitude
    TinyStep,    // a step below kExerciseMinStep in magnitude
    NoOptimum,   // the true optimum is not one definite point
    WrongKind,   // the optimum or the penalties are not of the kind asked for
    Repeated,    // the same task is already in the set
    Cancelled,   // the user stopped the generation during this candidate's run
};
inline constexpr int kCandidateVerdictCount = 9;

// Every number a student reads stays below this magnitude.
inline constexpr float kExerciseNumberLimit = 1000.0f;
// A step that writes as 0.00xxx teaches nothing.
inline constexpr float kExerciseMinStep = 0.01f;

struct CandidateResult {
    CandidateVerdict verdict = CandidateVerdict::NotEnded;
    std::optional<Exercise> exercise; // with an empty name; set for Kept only
};

// Solves the task exactly as the desktop does and keeps it when its run ends by the
// stopping rule within the requested iterations, with small numbers, steps away from
// zero and the kind asked for. cancel, when set, is polled by the solve.
CandidateResult ExamineCandidate(const Task& task, const ExerciseRequest& request,
                                 const std::function<bool()>& cancel = {});

// The largest magnitude of a number written in the lines, 0 when there is none. A digit
// that follows a letter is an index (X12), not a number.
double LargestNumberIn(const std::vector<std::string>& lines);

} // namespace gradijent
