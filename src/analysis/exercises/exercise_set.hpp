#pragma once

#include "analysis/exercises/exercise_check.hpp"
#include "analysis/exercises/exercise_request.hpp"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace gradijent {

// The candidates a request may try before it gives up: enough for the rarest kind with
// the narrowest range, and a bounded wait when the request cannot be met.
long ExerciseCandidateBudget(const ExerciseRequest& request);
// A request that has kept no task after this many candidates is taken as one that cannot
// be met: it stops there, with none, instead of spending its whole budget.
inline constexpr long kExerciseBarrenSearch = 1000;

struct ExerciseSet {
    ExerciseRequest request;
    std::vector<Exercise> exercises;
    long candidates = 0;                                 // candidates drawn and examined
    std::array<long, kCandidateVerdictCount> verdicts{}; // how many ended with each verdict
    bool cancelled = false;
    // Whether the set has as many tasks as asked for.
    bool Complete() const { return static_cast<int>(exercises.size()) == request.count; }
};

struct ExerciseProgress {
    // Told after every candidate: tasks kept and candidates examined so far.
    std::function<void(int kept, long examined)> report;
    // Polled before every candidate and during its solve; true stops the generation.
    std::function<bool()> cancel;
};

// The name of task i (0-based) of a set of count tasks: v01..v30, v001..v120.
std::string ExerciseName(int index, int count);

// Draws candidates from the seed in order and keeps those ExamineCandidate keeps and that
// differ from every task kept before, until the set is complete, the budget is spent or
// the generation is cancelled. The same request gives the same set everywhere.
ExerciseSet GenerateExerciseSet(const ExerciseRequest& request,
                                const ExerciseProgress& progress = {});

} // namespace gradijent
