#pragma once

#include "analysis/exercises/exercise_request.hpp"
#include "solver/task.hpp"

#include <cstdint>

namespace gradijent {

// SplitMix64 written out: the same seed gives the same numbers on every compiler, every
// platform and in the browser, which no standard-library distribution promises.
class ExerciseRandom {
  public:
    explicit ExerciseRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next();
    // A whole number in [low, high]; the bias of the remainder is far below what a
    // set of tasks could show.
    int Between(int low, int high);

  private:
    std::uint64_t state_;
};

// One candidate task of the course's form: a strictly concave (max) or convex (min)
// quadratic with small integer coefficients, one to three linear constraints that hold
// strictly at an integer start, an accuracy of 0.1, 0.01 or 0.001 and a penalty
// constant of the sign that punishes a violation.
Task DrawExerciseCandidate(ExerciseRandom& random, ExerciseSense sense);

// A polynomial text of the notation from integer coefficients in the order given; a
// coefficient of 1 is not written, zero terms are left out, "0" when all are zero.
struct ExerciseTerm {
    int coefficient;
    const char* monomial; // "X^2", "XY", "X", "" for the constant
};
std::string ExercisePolynomialText(const ExerciseTerm* terms, int count);

} // namespace gradijent
