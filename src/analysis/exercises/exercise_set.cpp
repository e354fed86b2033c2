/*
 * Builds a set of exercises by drawing random candidates and keeping the suitable ones. One
 * generator, seeded from the request, feeds the whole loop, so adding or reordering draws changes
 * the sets that old seeds give. Each candidate is examined first and compared with the kept
 * problems afterwards, and its final verdict is counted.
 */
#include "analysis/exercises/exercise_set.hpp"

#include "analysis/exercises/exercise_candidate.hpp"

#include <algorithm>
#include <set>

namespace gradijent {

namespace {

// Two tasks with the same objective, constraints and sense differ only in the start or
// the accuracy: a student would find the same optimum, so only one is kept.
std::string SameProblemKey(const Task& task) {
    std::string key = (task.maximize ? "max|" : "min|") + task.objective;
    for (const std::string& line : task.constraints)
        key += '|' + line;
    return key;
}

} // namespace

long ExerciseCandidateBudget(const ExerciseRequest& request) {
    return 1000L + 300L * request.count;
}

std::string ExerciseName(int index, int count) {
    std::string digits = std::to_string(index + 1);
    // At least two digits, more when the count needs them: index 0 of 30 gives v01, index 0 of 120
    // gives v001.
    const std::size_t width = std::max<std::size_t>(2, std::to_string(count).size());
    while (digits.size() < width)
        digits.insert(digits.begin(), '0');
    return "v" + digits;
}

ExerciseSet GenerateExerciseSet(const ExerciseRequest& request, const ExerciseProgress& progress) {
    ExerciseSet set;
    set.request = request;
    ExerciseRandom random(request.seed);
    std::set<std::string> problems;
    const long budget = ExerciseCandidateBudget(request);
    // The barren limit applies while nothing is kept; the first kept task opens the full budget,
    // 10000 candidates for 30 tasks.
    while (!set.Complete() && set.candidates < budget &&
           !(set.exercises.empty() && set.candidates >= kExerciseBarrenSearch)) {
        if (progress.cancel && progress.cancel()) {
            set.cancelled = true;
            break;
        }
        const Task task = DrawExerciseCandidate(random, request.sense);
        CandidateResult result = ExamineCandidate(task, request, progress.cancel);
        ++set.candidates;
        if (result.verdict == CandidateVerdict::Kept && problems.contains(SameProblemKey(task))) {
            result.verdict = CandidateVerdict::Repeated;
        }
        // Counted after a repeat has been relabelled and before the cancel exit, so the verdict
        // counts add up to the candidates examined.
        ++set.verdicts[static_cast<std::size_t>(result.verdict)];
        if (result.verdict == CandidateVerdict::Cancelled) {
            set.cancelled = true;
            break;
        }
        if (result.verdict == CandidateVerdict::Kept) {
            problems.insert(SameProblemKey(task));
            // Named from the size before the push, so names follow the kept tasks without gaps.
            result.exercise->name =
                ExerciseName(static_cast<int>(set.exercises.size()), request.count);
            set.exercises.push_back(std::move(*result.exercise));
        }
        if (progress.report)
            progress.report(static_cast<int>(set.exercises.size()), set.candidates);
    }
    return set;
}

} // namespace gradijent
