/*
 * Decides whether a drawn task is fit for a set by solving it and testing the run.
 * ExamineCandidate goes through the ending, the iteration count, the numbers of the log and the
 * steps, and only then works out the reference optimum and the kind; the first test that fails
 * gives the verdict. A task that passes them becomes an Exercise with its solution, its optimum as
 * text and the working of its first iterations.
 */
#include "analysis/exercises/exercise_check.hpp"

#include "analysis/explain/ending_explanation.hpp"
#include "analysis/explain/reference_optimum.hpp"
#include "analysis/procedure/iteration_working.hpp"
#include "poly/numbers.hpp"
#include "poly/term_arrays.hpp"
#include "solver/solve.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace gradijent {

namespace {

// isalpha is undefined for a negative char, hence the cast.
bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// Inside asks for two things, Boundary and Penalty for one each. A run that used penalties on the
// way to an inside optimum therefore matches Penalty and Any, but not Inside.
bool KindMatches(ExerciseKind kind, bool inside, bool penaltyUsed) {
    switch (kind) {
    case ExerciseKind::Inside:
        return inside && !penaltyUsed;
    case ExerciseKind::Boundary:
        return !inside;
    case ExerciseKind::Penalty:
        return penaltyUsed;
    case ExerciseKind::Any:
        return true;
    }
    return false;
}

std::optional<long> WholeNumber(const std::string& text) {
    // Six digits hold at most 999999, which fits a long, so the loop needs no overflow check. A
    // sign, a blank or a point is refused by the digit test.
    if (text.empty() || text.size() > 6)
        return std::nullopt;
    long value = 0;
    for (char c : text) {
        if (!IsDigitChar(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

// Signs are passed over, so the result is a magnitude: "X12=-3.25" gives 3.25.
double LargestNumberIn(const std::vector<std::string>& lines) {
    double largest = 0.0;
    for (const std::string& line : lines) {
        std::size_t i = 0;
        while (i < line.size()) {
            // The look at the digit before skips the rest of an index: in X12 the 1 follows a
            // letter and the 2 follows a digit.
            if (!IsDigitChar(line[i]) ||
                (i > 0 && (IsLetter(line[i - 1]) || IsDigitChar(line[i - 1])))) {
                ++i;
                continue;
            }
            // Read by hand: strtod would follow the locale a Qt application sets.
            double value = 0.0;
            // Zero means that no decimal point has been met. For "12.34" the value goes 1, 12,
            // then 12.3 with scale 0.1 and 12.34 with scale 0.01.
            double scale = 0.0;
            std::size_t end = i;
            for (; end < line.size() && (IsDigitChar(line[end]) || line[end] == '.'); ++end) {
                if (line[end] == '.') {
                    scale = 1.0;
                } else if (scale == 0.0) {
                    value = value * 10.0 + (line[end] - '0');
                } else {
                    scale /= 10.0;
                    value += scale * (line[end] - '0');
                }
            }
            // Scientific notation is written only for huge magnitudes.
            if (end < line.size() && line[end] == 'E')
                return HUGE_VAL;
            largest = std::fmax(largest, value);
            // Continues behind the number, so its digits are not read a second time.
            i = end;
        }
    }
    return largest;
}

CandidateResult ExamineCandidate(const Task& task, const ExerciseRequest& request,
                                 const std::function<bool()>& cancel) {
    SolveOptions options;
    // A run past the range is refused anyway; the bound only keeps it short.
    options.maxIterations = request.maxIterations + 2;
    // The lambda refers to cancel without copying it, which holds because options lives no longer
    // than this call.
    if (cancel)
        options.cancelRequested = [&cancel](long) { return cancel(); };
    const Run run = Solve(task, options);

    // Tested before the general case below, which would otherwise report the user's stop as
    // NotEnded.
    if (run.ending.reason == EndingReason::Cancelled)
        return {CandidateVerdict::Cancelled, {}};
    if (run.ending.reason != EndingReason::Converged)
        return {CandidateVerdict::NotEnded, {}};
    const std::optional<long> iterations = WholeNumber(run.iterations);
    // The count comes from the run's text; a text that is not a plain whole number is treated as
    // out of range.
    if (!iterations || *iterations < request.minIterations || *iterations > request.maxIterations) {
        return {CandidateVerdict::OutOfRange, {}};
    }
    // The limit itself is already refused, and the HUGE_VAL given for scientific notation ends
    // here too.
    if (LargestNumberIn(run.log) >= kExerciseNumberLimit)
        return {CandidateVerdict::LargeNumber, {}};
    for (const HistoryRow& row : run.history.rows) {
        if (row.left && std::fabs(row.step) < kExerciseMinStep)
            return {CandidateVerdict::TinyStep, {}};
    }

    const std::optional<ReferenceTask> reference = ReadReferenceTask(task);
    if (!reference)
        return {CandidateVerdict::NoOptimum, {}};
    const ReferenceOptimum optimum = FindReferenceOptimum(*reference);
    // The optimum is written as one point below, so a task with several optimal points cannot be
    // kept.
    if (optimum.status != ReferenceStatus::Optimum || !optimum.unique || optimum.segment) {
        return {CandidateVerdict::NoOptimum, {}};
    }
    // No active constraint at the optimum means that it lies inside the region.
    const bool inside = optimum.active.empty();
    const bool penaltyUsed = PenaltiesUsed(run.history);
    if (!KindMatches(request.kind, inside, penaltyUsed))
        return {CandidateVerdict::WrongKind, {}};

    Exercise exercise;
    exercise.task = task;
    exercise.solution = run.solution;
    exercise.iterationsText = run.iterations;
    exercise.iterations = *iterations;
    exercise.optimum = "(X,Y)=" + ExtendedText(optimum.x) + " ; " + ExtendedText(optimum.y) +
                       " ; F=" + ExtendedText(optimum.f);
    exercise.optimumInside = inside;
    exercise.penaltyUsed = penaltyUsed;
    // A run of one iteration has only one to show. The literal is a long because std::min needs
    // both arguments of one type.
    const long worked = std::min(2L, IterationCount(run.history));
    for (long k = 1; k <= worked; ++k) {
        exercise.working.push_back(WorkingLines(WorkingOfIteration(run.history, k), run.history));
    }
    // The optimum is computed apart from the run, so its numbers need not occur in the log tested
    // above.
    if (LargestNumberIn({exercise.optimum}) >= kExerciseNumberLimit) {
        return {CandidateVerdict::LargeNumber, {}};
    }
    return {CandidateVerdict::Kept, std::move(exercise)};
}

} // namespace gradijent
