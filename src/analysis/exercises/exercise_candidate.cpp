/*
 * Draws random quadratic tasks from a seeded generator and writes them as text.
 * DrawExerciseCandidate takes its numbers one after another from the ExerciseRandom it is given,
 * so the order of the draws is part of the result: a draw added, removed or moved changes what the
 * same seed gives from there on. The integer coefficients become text through
 * ExercisePolynomialText, directly for the objective and by way of ConstraintLine for the
 * constraints.
 */
#include "analysis/exercises/exercise_candidate.hpp"

#include <string>
#include <vector>

namespace gradijent {

// The state only moves by a fixed odd step, so it passes through all 2^64 values before it
// repeats. The mixing works on the copy z, and the unsigned products are meant to wrap.
std::uint64_t ExerciseRandom::Next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Both ends are included and low must not exceed high: for -3 to 3 the span is 7, and the
// remainders 0 to 6 give -3 to 3. A call uses up exactly one Next.
int ExerciseRandom::Between(int low, int high) {
    const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
    return low + static_cast<int>(Next() % span);
}

std::string ExercisePolynomialText(const ExerciseTerm* terms, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const int c = terms[i].coefficient;
        if (c == 0)
            continue;
        const std::string monomial = terms[i].monomial;
        if (c < 0) {
            text += '-';
        } else if (!text.empty()) {
            // The first term written takes no plus, even when zero terms were skipped before it:
            // -1 X^2, 0 XY, 3 X gives "-X^2+3X".
            text += '+';
        }
        const int magnitude = c < 0 ? -c : c;
        // A magnitude of 1 is still written for the constant, which has no monomial to stand in
        // its place.
        if (magnitude != 1 || monomial.empty())
            text += std::to_string(magnitude);
        text += monomial;
    }
    return text.empty() ? "0" : text;
}

namespace {

constexpr const char* kAccuracies[] = {"0.1", "0.01", "0.001"};
constexpr int kConstants[] = {1, 2, 5, 10};

// aX+bY<=c, or the same written as -aX-bY>=-c, so that both relations come up.
std::string ConstraintLine(int a, int b, int c, bool greaterForm) {
    // Negating both sides turns the relation round and keeps the half-plane: 2X-Y<=3 becomes
    // -2X+Y>=-3.
    if (greaterForm) {
        a = -a;
        b = -b;
        c = -c;
    }
    const ExerciseTerm left[] = {{a, "X"}, {b, "Y"}};
    return ExercisePolynomialText(left, 2) + (greaterForm ? ">=" : "<=") + std::to_string(c);
}

} // namespace

Task DrawExerciseCandidate(ExerciseRandom& random, ExerciseSense sense) {
    Task task;
    // The coin is drawn for Both only, so one seed gives different numbers under Both than under
    // Max or Min.
    task.maximize =
        sense == ExerciseSense::Max || (sense == ExerciseSense::Both && random.Between(0, 1) == 1);

    // Strict concavity (max) or convexity (min) needs 4ab > c^2 for aX^2+bY^2+cXY.
    const int a = random.Between(1, 3);
    const int b = random.Between(1, 3);
    int c = random.Between(-2, 2);
    // This happens only for a = b = 1 with c = 2 or -2, where 4 >= 4 would leave the quadratic
    // flat along a line.
    if (c * c >= 4 * a * b)
        c = 0;
    const int d = random.Between(-9, 9);
    const int e = random.Between(-9, 9);
    const int sign = task.maximize ? -1 : 1;
    const ExerciseTerm objective[] = {
        {sign * a, "X^2"}, {sign * b, "Y^2"}, {sign * c, "XY"}, {d, "X"}, {e, "Y"}};
    task.objective = ExercisePolynomialText(objective, 5);

    const int x0 = random.Between(-4, 4);
    const int y0 = random.Between(-4, 4);
    task.x0 = std::to_string(x0);
    task.y0 = std::to_string(y0);

    const int lines = random.Between(1, 3);
    // Counts the constraints kept, not the attempts; a rejected attempt has still used up its four
    // draws.
    while (static_cast<int>(task.constraints.size()) < lines) {
        const int ga = random.Between(-3, 3);
        const int gb = random.Between(-3, 3);
        // At least 1, which makes the start strictly feasible: start (2,-1), coefficients 1 and 3
        // and slack 4 give X+3Y<=3, with -1 on the left at the start.
        const int slack = random.Between(1, 6);
        const bool greaterForm = random.Between(0, 2) == 0;
        // With both coefficients zero the line would hold no variable.
        if (ga == 0 && gb == 0)
            continue;
        // The start meets every constraint strictly, so the run starts.
        const std::string line = ConstraintLine(ga, gb, ga * x0 + gb * y0 + slack, greaterForm);
        // Only equal text counts as a repeat, so X<=2 and 2X<=4 can stand together.
        bool repeated = false;
        for (const std::string& other : task.constraints)
            repeated = repeated || other == line;
        if (!repeated)
            task.constraints.push_back(line);
    }

    task.accuracy = kAccuracies[random.Between(0, 2)];
    const int constant = kConstants[random.Between(0, 3)];
    task.constant = std::to_string(task.maximize ? -constant : constant);
    return task;
}

} // namespace gradijent
