// The working recomputed from the history against the texts and numbers the
// run itself produced, captured live through the solve's observer.

#include "analysis/procedure/iteration_working.hpp"

#include "poly/numbers.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace gradijent {
namespace {

using test::TaskWith;

// What one iteration of the run computed, as the working task held it.
struct LiveIteration {
    std::string objective; // the objective the step was computed on
    float gradX = 0.0f;
    float gradY = 0.0f;
    std::string lineX;
    std::string lineY;
    std::string lineText;
    float step = 0.0f;
    float toX = 0.0f;
    float toY = 0.0f;
    float toValue = 0.0f;
    float change = 0.0f;
    std::string appended;
};

struct CapturedRun {
    IterationHistory history;
    EndingReason reason = EndingReason::InputRefused;
    std::vector<LiveIteration> iterations; // index k-1 for iteration k
};

// Builds each record across callbacks: StepComputed starts a fresh one, Moved completes and stores
// it, and PenaltiesAppended amends the one just stored. A step that is computed but not followed
// by a move never reaches the list, so the list holds finished iterations only.
CapturedRun SolveCapturing(const Task& task, long maxIterations) {
    CapturedRun run;
    SolveOptions options;
    options.maxIterations = maxIterations;
    // Only the literal engine writes the line texts into the working task.
    options.engine = SolveEngineKind::Literal;
    // The step computed at a point belongs to the iteration that leaves it.
    LiveIteration next;
    std::size_t lengthAtMove = 0;
    // Everything is captured by reference, which holds because the locals outlive the Solve call
    // below. The parameter named task hides the outer one: inside the callback it is the working
    // task, not the task as typed.
    options.observe = [&](SolveMoment moment, const WorkingTask& task) {
        switch (moment) {
        case SolveMoment::StepComputed:
            // Resetting the whole record keeps a value from the previous iteration from passing as
            // this one's.
            next = LiveIteration{};
            next.objective = task.ObjectiveText;
            next.gradX = task.GradX;
            next.gradY = task.GradY;
            next.lineX = task.LineX;
            next.lineY = task.LineY;
            next.lineText = task.LineText;
            next.step = task.Step;
            break;
        case SolveMoment::Moved:
            next.toX = task.CurX;
            next.toY = task.CurY;
            next.toValue = task.FNext;
            next.change = task.Change;
            run.iterations.push_back(next);
            // The length before any penalty goes in, so that the substr below cuts out only the
            // new tail. With a text of 14 characters at the move, the tail starts at index 14.
            lengthAtMove = task.ObjectiveText.size();
            break;
        case SolveMoment::PenaltiesAppended:
            // back() relies on a Moved having come first, and the penalty belongs to that move. If
            // this moment never comes, appended stays empty, which is how the random test tells
            // iterations without a penalty.
            run.iterations.back().appended = task.ObjectiveText.substr(lengthAtMove);
            break;
        }
    };
    Run solved = Solve(task, options);
    run.reason = solved.ending.reason;
    run.history = std::move(solved.history);
    return run;
}

// A number with up to two decimals, as a user types it.
std::string Decimal(std::mt19937& rng, int lo, int hi) {
    // Drawing whole hundredths keeps the text exact, with no rounding of a float: 200 gives 2, 250
    // gives 2.50 and -105 gives -1.05.
    std::uniform_int_distribution<int> hundredths(lo * 100, hi * 100);
    const int v = hundredths(rng);
    std::ostringstream text;
    // The sign is written on its own because integer division loses it for small values: -5 / 100
    // is 0, yet the text must read -0.05.
    text << (v < 0 ? "-" : "") << std::abs(v) / 100;
    if (v % 100 != 0) {
        // A remainder below ten needs the leading zero, or 1.05 would come out as 1.5.
        text << '.' << (std::abs(v) % 100 < 10 ? "0" : "") << std::abs(v) % 100;
    }
    return text.str();
}

// Lets a number follow another term directly: 4.5 becomes +4.5, while -4.5 already carries its
// sign.
std::string Signed(const std::string& number) {
    return number[0] == '-' ? number : "+" + number;
}

// A quadratic whose optimum lies at X, Y >= 2, outside a linear constraint that
// the start point satisfies, so the run leaves the feasible side and is penalised.
Task RandomPenalisedTask(std::mt19937& rng) {
    std::uniform_int_distribution<int> curvature(1, 4);
    std::uniform_int_distribution<int> coin(0, 1);
    const bool maximize = coin(rng) == 1;
    const int a = curvature(rng);
    const int b = curvature(rng);
    const std::string sign = maximize ? "-" : "+";
    std::string objective = sign + std::to_string(a) + "X^2" + sign + std::to_string(b) + "Y^2";
    // The second derivatives 2a and 2b with the mixed one 1 give the determinant 4ab-1, at least
    // 15 here, so the quadratic keeps a single optimum. The coin is drawn only when both a and b
    // exceed 1, so the number of random draws differs from task to task.
    if (a > 1 && b > 1 && coin(rng) == 1) {
        objective += sign + "XY"; // small enough to keep the quadratic definite
    }
    // The linear terms take the sign opposite to the squares, which puts the optimum at positive X
    // and Y. Without the XY term it lies at p/(2a) for a linear coefficient of size p, so p from
    // 4a to 12a gives 2 to 6.
    const std::string towards = maximize ? "" : "-";
    objective += Signed(towards + Decimal(rng, 4 * a, 12 * a)) + "X";
    objective += Signed(towards + Decimal(rng, 4 * b, 12 * b)) + "Y";
    // Every shape must admit a start with both coordinates from -1 to 0. The tightest cases still
    // hold: X=0 meets X<=0, and X=0 with Y=-1 gives X-Y=1. All the shapes are built on each call,
    // and one is then picked.
    const std::vector<std::string> constraints[] = {
        {"X+Y<=" + Decimal(rng, 1, 3)},
        {"X<=" + Decimal(rng, 0, 1), "Y<=" + Decimal(rng, 0, 2)},
        {"2X+Y<=" + Decimal(rng, 1, 3), "X>=-5"},
        {"X+2Y<=" + Decimal(rng, 1, 3), "X-Y<=1", "Y>=-4", "X>=-4"},
    };
    std::uniform_int_distribution<int> shape(0, 3);
    const char* accuracies[] = {"0.1", "0.01", "0.001", "0"};
    const char* constants[] = {"1", "5", "10", "100", "0.5"};
    std::uniform_int_distribution<int> pickAccuracy(0, 3);
    std::uniform_int_distribution<int> pickConstant(0, 4);
    return TaskWith(objective, constraints[shape(rng)], Decimal(rng, -1, 0), Decimal(rng, -1, 0),
                    accuracies[pickAccuracy(rng)], constants[pickConstant(rng)], maximize);
}

// Floats are compared for exact equality, so the recomputation has to reproduce the run's values
// to the last bit. The count is asserted first because the loop indexes the captured iterations by
// the history's count.
void ExpectSameAsLive(const CapturedRun& run, const std::string& task) {
    ASSERT_EQ(static_cast<long>(run.iterations.size()), IterationCount(run.history)) << task;
    for (long k = 1; k <= IterationCount(run.history); ++k) {
        SCOPED_TRACE(task + ", iteration " + std::to_string(k));
        const LiveIteration& live = run.iterations[static_cast<std::size_t>(k - 1)];
        const IterationWorking w = WorkingOfIteration(run.history, k);
        // The history keeps one text with all penalties appended; the objective that iteration k
        // worked on is a prefix of it, and objectiveLength says how long.
        EXPECT_EQ(run.history.objectiveWithPenalties.substr(0, w.objectiveLength), live.objective);
        EXPECT_EQ(w.gradX, live.gradX);
        EXPECT_EQ(w.gradY, live.gradY);
        EXPECT_EQ(w.lineX, live.lineX);
        EXPECT_EQ(w.lineY, live.lineY);
        EXPECT_EQ(w.lineText, live.lineText);
        EXPECT_EQ(w.step, live.step);
        EXPECT_EQ(w.toX, live.toX);
        EXPECT_EQ(w.toY, live.toY);
        EXPECT_EQ(w.toValue, live.toValue);
        EXPECT_EQ(w.change, live.change);
        EXPECT_EQ(w.penaltyAppended, live.appended);
        // Row 0 is the start point, so row k is the point that iteration k reached.
        EXPECT_EQ(w.violated, run.history.rows[static_cast<std::size_t>(k)].violated);
        const bool last = k == IterationCount(run.history);
        // Only the last iteration can carry an ending verdict. A run stopped for another reason,
        // such as the iteration bound, leaves even its last iteration as Continues.
        IterationVerdict expected = IterationVerdict::Continues;
        if (last && run.reason == EndingReason::Converged) {
            expected = IterationVerdict::Ended;
        } else if (last && run.reason == EndingReason::Diverged) {
            expected = IterationVerdict::Diverged;
        }
        EXPECT_EQ(w.verdict, expected);
    }
}

TEST(IterationWorkingLive, RecomputedEqualsLiveForRandomPenalisedTasks) {
    std::mt19937 rng(20261215);
    int penalised = 0;
    int iterations = 0;
    // Tries up to 400 tasks but stops once 60 runs have been penalised; runs without a penalty are
    // compared too.
    for (int attempt = 0; attempt < 400 && penalised < 60; ++attempt) {
        const Task typed = RandomPenalisedTask(rng);
        const CapturedRun run = SolveCapturing(typed, 60);
        ExpectSameAsLive(run, typed.objective);
        bool anyPenalty = false;
        for (const LiveIteration& live : run.iterations) {
            anyPenalty = anyPenalty || !live.appended.empty();
        }
        penalised += anyPenalty ? 1 : 0;
        iterations += static_cast<int>(run.iterations.size());
    }
    // Without these floors the test could pass while comparing almost nothing, for instance if a
    // change to the generator stopped the runs from leaving the feasible side.
    EXPECT_GE(penalised, 50);
    EXPECT_GT(iterations, 500);
}

} // namespace
} // namespace gradijent
