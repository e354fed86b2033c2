// The generator: the same request gives the same set, and every task it keeps, solved
// again from its texts alone, is what was asked for.

#include "analysis/exercises/exercise_candidate.hpp"
#include "analysis/exercises/exercise_set.hpp"
#include "analysis/exercises/exercise_texts.hpp"
#include "analysis/explain/ending_explanation.hpp"
#include "analysis/explain/reference_optimum.hpp"
#include "solver/iteration_history.hpp"
#include "solver/solve.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace gradijent {
namespace {

// One row of the shared request table; what goes into the failure messages, since several tests
// loop over all rows inside a single test body and the name is the only sign of which request
// failed.
struct RequestRow {
    const char* what;
    ExerciseRequest request;
};

// Fields not named here keep the defaults of ExerciseRequest. low and high are both long and stand
// side by side, so swapped arguments still compile and ask for an empty range.
ExerciseRequest Request(int count, std::uint64_t seed, long low, long high, ExerciseSense sense,
                        ExerciseKind kind) {
    ExerciseRequest request;
    request.count = count;
    request.seed = seed;
    request.minIterations = low;
    request.maxIterations = high;
    request.sense = sense;
    request.kind = kind;
    return request;
}

// Built once, at the first call, and handed out by reference, so the tests that loop over it see
// the same rows. SameRequestGivesTheSameSet expects a complete set from each row, so a new row
// must ask for something the generator can fully deliver. The huge seed is 2^64-1, the largest
// value the type holds.
const std::vector<RequestRow>& Requests() {
    static const std::vector<RequestRow> rows = {
        {"default any", Request(30, 1, 2, 5, ExerciseSense::Both, ExerciseKind::Any)},
        {"inside max", Request(12, 2, 2, 5, ExerciseSense::Max, ExerciseKind::Inside)},
        {"boundary min", Request(12, 3, 2, 5, ExerciseSense::Min, ExerciseKind::Boundary)},
        {"penalty both", Request(12, 4, 2, 5, ExerciseSense::Both, ExerciseKind::Penalty)},
        {"exactly three", Request(8, 5, 3, 3, ExerciseSense::Both, ExerciseKind::Any)},
        {"long runs", Request(5, 6, 5, 8, ExerciseSense::Both, ExerciseKind::Any)},
        {"exactly two", Request(3, 7, 2, 2, ExerciseSense::Both, ExerciseKind::Any)},
        {"huge seed",
         Request(6, 18446744073709551615ULL, 2, 5, ExerciseSense::Both, ExerciseKind::Any)},
    };
    return rows;
}

// What a student would see in the key, all of it: two sets are the same when these are.
std::string EverythingShown(const ExerciseSet& set) {
    std::string text = ExerciseCsv(set.exercises);
    for (const Exercise& exercise : set.exercises) {
        // Each line ends with a line feed, so text that moved from one line to the next also
        // counts as a difference.
        for (const std::string& line : SheetLines(exercise))
            text += line + '\n';
        for (const std::string& line : KeyLines(exercise))
            text += line + '\n';
    }
    return text;
}

// Compares two lengths instead of looking for the penalty itself: the objective with penalties is
// longer than the plain objective text only when something was added to it.
bool PenaltyAppended(const Run& run) {
    return run.history.objectiveWithPenalties.size() > run.history.objectiveText.size();
}

TEST(ExerciseSet, SameRequestGivesTheSameSet) {
    for (const RequestRow& row : Requests()) {
        const ExerciseSet first = GenerateExerciseSet(row.request);
        const ExerciseSet second = GenerateExerciseSet(row.request);
        // Without this check two sets that are both empty would pass the comparisons below.
        EXPECT_TRUE(first.Complete()) << row.what << ": " << first.exercises.size();
        // The number of examined candidates must agree too: it shows a search that took another
        // path even where the kept tasks came out equal.
        EXPECT_EQ(first.candidates, second.candidates) << row.what;
        EXPECT_EQ(EverythingShown(first), EverythingShown(second)) << row.what;
    }
}

// The two requests differ in the seed alone, 11 against 12, so a generator that ignored the seed
// would give equal texts and fail here.
TEST(ExerciseSet, AnotherSeedGivesAnotherSet) {
    const ExerciseSet first =
        GenerateExerciseSet(Request(5, 11, 2, 5, ExerciseSense::Both, ExerciseKind::Any));
    const ExerciseSet second =
        GenerateExerciseSet(Request(5, 12, 2, 5, ExerciseSense::Both, ExerciseKind::Any));
    EXPECT_NE(EverythingShown(first), EverythingShown(second));
}

// Each task is solved again from its texts with the default options, so the check does not
// share the generator's bound, and its answers are compared with those the key shows.
// Under the software extended type this runs on that type's own runs.
TEST(ExerciseSet, EveryTaskSolvedAgainIsWhatWasAskedFor) {
    for (const RequestRow& row : Requests()) {
        const ExerciseRequest& request = row.request;
        const ExerciseSet set = GenerateExerciseSet(request);
        // Starts empty for each request, so a task may not repeat within a set but may turn up
        // again in the set of another row.
        std::set<std::string> seen;
        for (std::size_t i = 0; i < set.exercises.size(); ++i) {
            const Exercise& exercise = set.exercises[i];
            const Task& task = exercise.task;
            const std::string where = std::string(row.what) + " " + exercise.name;
            EXPECT_EQ(exercise.name, ExerciseName(static_cast<int>(i), request.count)) << where;

            // The namespace is written out because a TEST body is a member of a class derived from
            // testing::Test, which has a member function Run of its own; the bare name would find
            // that function and not the type.
            const gradijent::Run run = Solve(task);
            // ASSERT and not EXPECT, because the checks below read results that only a converged
            // run has. It leaves the whole test, so later tasks and rows are not checked after
            // such a failure.
            ASSERT_EQ(run.ending.reason, EndingReason::Converged) << where;
            EXPECT_EQ(run.task, task)
                << where << ": the texts are stored as the intake leaves them";
            EXPECT_EQ(run.solution, exercise.solution) << where;
            EXPECT_EQ(run.iterations, exercise.iterationsText) << where;
            // The iteration count is kept as text, so it is turned into a number before it is held
            // against the range; both ends of the range are allowed.
            const long iterations = std::stol(run.iterations);
            EXPECT_GE(iterations, request.minIterations) << where;
            EXPECT_LE(iterations, request.maxIterations) << where;
            EXPECT_LT(LargestNumberIn(run.log), kExerciseNumberLimit) << where;
            for (const HistoryRow& point : run.history.rows) {
                if (point.left) {
                    // The limit is on the size of the step whatever its sign, hence fabs.
                    EXPECT_GE(std::fabs(point.step), kExerciseMinStep) << where;
                }
            }
            // A request for both senses sets no single expected value, so there is nothing to
            // compare then.
            if (request.sense != ExerciseSense::Both) {
                EXPECT_EQ(task.maximize, request.sense == ExerciseSense::Max) << where;
            }
            // K of the sign that punishes a violation.
            EXPECT_EQ(task.constant.front() == '-', task.maximize) << where;

            // The reference optimum is found from the task alone and not from the run, so it is a
            // second opinion on the facts stored with the exercise.
            const std::optional<ReferenceTask> reference = ReadReferenceTask(task);
            ASSERT_TRUE(reference) << where;
            const ReferenceOptimum optimum = FindReferenceOptimum(*reference);
            ASSERT_EQ(optimum.status, ReferenceStatus::Optimum) << where;
            // Inside means that no constraint is active at the reference optimum; it says nothing
            // about the path of the method, which may still have left the region and picked up a
            // penalty.
            const bool inside = optimum.active.empty();
            const bool penalty = PenaltyAppended(run);
            EXPECT_EQ(inside, exercise.optimumInside) << where;
            EXPECT_EQ(penalty, exercise.penaltyUsed) << where;
            // The kinds overlap. Inside needs an inner optimum and a run without penalties,
            // Boundary looks only at the optimum and Penalty only at the run, so a boundary task
            // with a penalty fits both of the last two.
            switch (request.kind) {
            case ExerciseKind::Inside:
                EXPECT_TRUE(inside && !penalty) << where;
                break;
            case ExerciseKind::Boundary:
                EXPECT_FALSE(inside) << where;
                break;
            case ExerciseKind::Penalty:
                EXPECT_TRUE(penalty) << where;
                break;
            case ExerciseKind::Any:
                break;
            }
            // A search and not a comparison, because the stored optimum text may hold more than
            // the value of F.
            EXPECT_NE(exercise.optimum.find(ExtendedText(optimum.f)), std::string::npos) << where;

            // Only the sense, the objective and the constraints make up the key. Two tasks that
            // differ just in the start, the constant or the accuracy therefore count as a repeat.
            // The bar keeps neighbouring constraints apart in the joined text.
            std::string problem = std::string(SenseWord(task)) + task.objective;
            for (const std::string& line : task.constraints)
                problem += "|" + line;
            EXPECT_TRUE(seen.insert(problem).second) << where << " repeats an earlier task";
        }
    }
}

// The request asks for at least 2 iterations, so each kept task has a first and a second one to
// write out. The size is asserted before the two blocks are indexed.
TEST(ExerciseSet, WorkingCoversTheFirstTwoIterations) {
    const ExerciseSet set =
        GenerateExerciseSet(Request(4, 21, 2, 5, ExerciseSense::Both, ExerciseKind::Any));
    for (const Exercise& exercise : set.exercises) {
        ASSERT_EQ(exercise.working.size(), 2u) << exercise.name;
        EXPECT_EQ(exercise.working[0].front(), "Iteracija 1:") << exercise.name;
        EXPECT_EQ(exercise.working[1].front(), "Iteracija 2:") << exercise.name;
    }
}

TEST(ExerciseSet, RequestThatCannotBeMetGivesWhatItFound) {
    // Runs of exactly 50 iterations with small numbers do not come from these tasks.
    const ExerciseRequest request = Request(3, 1, 50, 50, ExerciseSense::Both, ExerciseKind::Any);
    const ExerciseSet set = GenerateExerciseSet(request);
    EXPECT_FALSE(set.Complete());
    EXPECT_FALSE(set.cancelled);
    // None kept from the first candidates: the search stops there, well inside its budget.
    EXPECT_EQ(set.candidates, kExerciseBarrenSearch);
    // Shows that the barren stop ended the search and not the budget, which would be the case if
    // the two limits met.
    EXPECT_LT(set.candidates, ExerciseCandidateBudget(request));
    // Each examined candidate must be counted under exactly one verdict: a path that forgets to
    // count, or counts twice, breaks this sum.
    long counted = 0;
    for (long n : set.verdicts)
        counted += n;
    EXPECT_EQ(counted, set.candidates);
}

TEST(ExerciseSet, CancelStopsWithTheTasksKeptSoFar) {
    int kept = 0;
    long reports = 0;
    ExerciseProgress progress;
    // The two callbacks work together through kept: report writes it and cancel reads it. Both
    // hold references to locals of this test, which outlive the call to the generator.
    progress.report = [&](int k, long examined) {
        kept = k;
        reports = examined;
    };
    progress.cancel = [&] { return kept >= 3; };
    const ExerciseSet set =
        GenerateExerciseSet(Request(30, 1, 2, 5, ExerciseSense::Both, ExerciseKind::Any), progress);
    EXPECT_TRUE(set.cancelled);
    // Exactly 3 of the 30 asked for: cancel must be asked after the third task is reported and
    // before a fourth is kept.
    EXPECT_EQ(set.exercises.size(), 3u);
    // The last report must carry the final count, so no candidate may be examined after it without
    // being reported.
    EXPECT_EQ(reports, set.candidates);
}

// These are raw draws, before the generator has chosen among them. They may still end in a fault
// or diverge; only a refused input and a start outside the constraints are ruled out.
TEST(ExerciseCandidate, DrawsTheCourseForm) {
    ExerciseRandom random(99);
    for (int i = 0; i < 200; ++i) {
        const Task task = DrawExerciseCandidate(random, ExerciseSense::Both);
        EXPECT_GE(task.constraints.size(), 1u);
        EXPECT_LE(task.constraints.size(), 3u);
        EXPECT_TRUE(task.accuracy == "0.1" || task.accuracy == "0.01" || task.accuracy == "0.001");
        const gradijent::Run run = Solve(task);
        EXPECT_NE(run.ending.reason, EndingReason::InputRefused) << task.objective;
        EXPECT_NE(run.ending.reason, EndingReason::StartOutside) << task.objective;
        const std::optional<ReferenceTask> reference = ReadReferenceTask(task);
        ASSERT_TRUE(reference) << task.objective;
        const QuadraticObjective& f = reference->objective;
        // Strictly concave for max, strictly convex for min.
        const Extended sign = task.maximize ? Extended(-1) : Extended(1);
        // The matrix of second derivatives is (2cxx, cxy; cxy, 2cyy), with determinant
        // 4*cxx*cyy-cxy^2. A positive determinant makes F strictly convex or concave, and the sign
        // of cxx tells which. For max of -X^2+XY-Y^2 the sign turns -1 into 1 > 0, and 4 > 1
        // holds.
        EXPECT_TRUE(f.cxx * sign > 0 && 4 * f.cxx * f.cyy > f.cxy * f.cxy) << task.objective;
    }
}

// Both ends belong to the range, so -3 to 3 gives 7 values and all must turn up. The seed is
// fixed, so the outcome does not change from run to run.
TEST(ExerciseCandidate, RandomNumbersStayInRange) {
    ExerciseRandom random(0);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int value = random.Between(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LE(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 7u);
}

// Terms with coefficient 0 vanish, and 1 or -1 is written as a bare sign unless the term is a
// plain number, as in 2XY-Y+1. The first term written has no plus, even when terms before it
// vanished, and if nothing is left the text is 0.
TEST(ExerciseCandidate, PolynomialTexts) {
    struct Row {
        std::vector<ExerciseTerm> terms;
        const char* text;
    };
    const Row rows[] = {
        {{{-1, "X^2"}, {0, "Y^2"}, {3, "X"}}, "-X^2+3X"},
        {{{2, "XY"}, {-1, "Y"}, {1, ""}}, "2XY-Y+1"},
        {{{0, "X"}, {-12, ""}}, "-12"},
        {{{0, "X"}, {0, "Y"}}, "0"},
        {{{1, "X"}, {1, "Y"}}, "X+Y"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ExercisePolynomialText(row.terms.data(), static_cast<int>(row.terms.size())),
                  row.text);
    }
}

TEST(ExerciseCheck, LargestNumberOfLines) {
    struct Row {
        std::vector<std::string> lines;
        double largest;
    };
    const Row rows[] = {
        {{}, 0.0},
        {{"Iteracija 1"}, 1.0},
        {{"X12=3.50000 ; Y12=-7.25000"}, 7.25},
        {{"| F(X1,Y1)-F(X0,Y0) |=13.00000>0.1"}, 13.0},
        {{"dx=4.00000", "F(X2,Y2)=-1234.50000"}, 1234.5},
    };
    for (const Row& row : rows)
        EXPECT_DOUBLE_EQ(LargestNumberIn(row.lines), row.largest);
    // The exponent must be read with its number; taken apart, 1.23457 and 36 would make an
    // overflowing run look small.
    EXPECT_GE(LargestNumberIn({"h=1.23457E+36"}), kExerciseNumberLimit);
}

TEST(ExerciseRequest, Problems) {
    struct Row {
        int count;
        long low, high;
        bool sound;
    };
    // Pins the limits from both sides: count 1 and its maximum pass, 0 and one more do not; the
    // iterations start at 1, may equal their maximum, and low may equal high but not exceed it.
    const Row rows[] = {
        {30, 2, 5, true},
        {1, 1, 1, true},
        {kMaxExerciseCount, 1, kMaxExerciseIterations, true},
        {0, 2, 5, false},
        {kMaxExerciseCount + 1, 2, 5, false},
        {5, 0, 5, false},
        {5, 4, 3, false},
        {5, 2, kMaxExerciseIterations + 1, false},
    };
    for (const Row& row : rows) {
        const ExerciseRequest request =
            Request(row.count, 1, row.low, row.high, ExerciseSense::Both, ExerciseKind::Any);
        EXPECT_EQ(!ExerciseRequestProblem(request).has_value(), row.sound)
            << row.count << " " << row.low << "-" << row.high;
    }
    // Word to kind and back must give the same word; the match is exact, so a capital letter or an
    // empty word is refused.
    for (const char* word : {"inside", "boundary", "penalty", "any"}) {
        ASSERT_TRUE(ExerciseKindOfWord(word)) << word;
        EXPECT_STREQ(ExerciseKindWord(*ExerciseKindOfWord(word)), word);
    }
    EXPECT_FALSE(ExerciseKindOfWord("Inside"));
    EXPECT_FALSE(ExerciseKindOfWord(""));
}

TEST(ExerciseRequest, SeedTexts) {
    struct Row {
        const char* text;
        std::optional<std::uint64_t> seed;
    };
    // The whole text must be decimal digits. 2^64-1 is the last seed accepted, and the next number
    // is refused instead of wrapping round to 0; signs, a trailing space and an exponent are
    // refused too.
    const Row rows[] = {
        {"0", 0},
        {"42", 42},
        {"18446744073709551615", 18446744073709551615ULL},
        {"18446744073709551616", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"", std::nullopt},
        {"1 ", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ExerciseSeedOfText(row.text), row.seed) << row.text;
}

// The index counts from 0 and the name from 1. The width follows the size of the set and not the
// index, with at least two digits: 120 tasks give v001, a single one v01.
TEST(ExerciseSet, Names) {
    EXPECT_EQ(ExerciseName(0, 30), "v01");
    EXPECT_EQ(ExerciseName(29, 30), "v30");
    EXPECT_EQ(ExerciseName(0, 120), "v001");
    EXPECT_EQ(ExerciseName(0, 1), "v01");
}

} // namespace
} // namespace gradijent
