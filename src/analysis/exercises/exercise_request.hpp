#pragma once

#include "solver/task.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gradijent {

// Which sense the tasks of a set ask for.
enum class ExerciseSense { Max, Min, Both };

// What a task's run and true optimum must look like to be kept.
enum class ExerciseKind {
    Inside,   // the optimum lies strictly inside the region and no penalty is appended
    Boundary, // the optimum lies on a constraint
    Penalty,  // the run appends a penalty at least once
    Any,      // any of the above
};

// What a teacher asks for: how many tasks, from which seed, and of which form.
struct ExerciseRequest {
    int count = 30;
    std::uint64_t seed = 1;
    long minIterations = 2;
    long maxIterations = 5;
    ExerciseSense sense = ExerciseSense::Both;
    ExerciseKind kind = ExerciseKind::Any;
};

// The largest set one request may ask for, and the widest iteration range.
inline constexpr int kMaxExerciseCount = 999;
inline constexpr long kMaxExerciseIterations = 50;

// "inside", "boundary", "penalty", "any" and back; nullopt for another word.
std::optional<ExerciseKind> ExerciseKindOfWord(const std::string& word);
const char* ExerciseKindWord(ExerciseKind kind);

// A seed as typed: decimal digits only, 0 to 2^64-1; a sign or a larger number is refused
// rather than wrapped, so a typed seed always names the set it says.
std::optional<std::uint64_t> ExerciseSeedOfText(const std::string& text);

// The refusal of a request that cannot be met by any set, as a Bosnian message; nullopt
// when the request is sound.
std::optional<std::string> ExerciseRequestProblem(const ExerciseRequest& request);

// One task of a set with the answers its key shows.
struct Exercise {
    std::string name;           // v01, v02, ...
    Task task;                  // the texts as the task file stores them
    std::string solution;       // the run's solution text, "(X,Y)=x ; y"
    std::string iterationsText; // the run's iteration count as it writes it
    long iterations = 0;
    std::string optimum;        // "(X,Y)=x ; y ; F=f" of the true optimum
    bool optimumInside = false; // no constraint holds with equality at the optimum
    bool penaltyUsed = false;   // the run appended a penalty
    // The working of iterations 1 and 2 (fewer when the run has fewer), in the log's words.
    std::vector<std::vector<std::string>> working;
};

} // namespace gradijent
