#include "analysis/explain/reference_optimum.hpp"
#include "analysis/procedure/iteration_working.hpp"
#include "analysis/procedure/procedure_text.hpp"
#include "penalised_history.hpp"
#include "poly/term_arrays.hpp"
#include "solver/run.hpp"
#include "solver/solve.hpp"
#include "solver/working_task.hpp"
#include "task_fixture.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace gradijent;

// A minimisation under a constraint that stays far away.
Task FarConstraintTask(const char* objective, const char* x0, const char* y0,
                       const char* accuracy) {
    return test::TaskWith(objective, {"X+Y<=1000"}, x0, y0, accuracy, "1", false);
}

void BM_SolveWorkedExample(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Solve(test::WorkedExample()).ending.reason);
    }
}
BENCHMARK(BM_SolveWorkedExample)->Unit(benchmark::kMicrosecond);

// min X^2+100Y^2 from (100, 1) with accuracy 0: a long zigzag without penalties.
void BM_SolveIllConditioned(benchmark::State& state) {
    long iterations = 0;
    for (auto _ : state) {
        SolveOptions options;
        options.recordHistory = state.range(0) != 0;
        const Run run = Solve(FarConstraintTask("X^2+100Y^2", "100", "1", "0"), options);
        benchmark::DoNotOptimize(run.ending.reason);
        iterations = std::stol(run.iterations.empty() ? "0" : run.iterations);
    }
    state.counters["iterations"] = static_cast<double>(iterations);
    // Seconds per solver iteration (shown with its own unit, e.g. 2.3us).
    state.counters["per_iteration"] = benchmark::Counter(
        static_cast<double>(iterations) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SolveIllConditioned)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("history")
    ->Unit(benchmark::kMicrosecond);

// One penalty step: the square of a violated constraint scaled by K and
// appended, the objective's arrays rebuilt.
void BM_AugmentWithPenalties(benchmark::State& state) {
    WorkingTask base;
    base.ObjectiveText = "-X^2-Y^2+4X+6Y";
    BuildTermArrays(base.ObjectiveText, base.ObjectiveCoefs, base.ObjectiveExps);
    base.ConstraintText = {"2X+3Y+1-10", "N", "N", "N"};
    BuildTermArrays(base.ConstraintText[0], base.ConstraintCoefs[0], base.ConstraintExps[0]);
    base.PenaltyText = "10";
    base.CurX = 2.0f;
    base.CurY = 3.0f;
    for (auto _ : state) {
        WorkingTask task = base;
        AugmentWithPenalties(task);
        benchmark::DoNotOptimize(task.ObjectiveText.data());
    }
}
BENCHMARK(BM_AugmentWithPenalties);

// The working of one iteration on an objective that penalties have grown to
// about state.range(0) terms: what a selected row or a --trace K recomputes.
void BM_WorkingOfIteration(benchmark::State& state) {
    const IterationHistory history = bench::PenalisedStepHistory(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const IterationWorking working = WorkingOfIteration(history, 1);
        benchmark::DoNotOptimize(WorkingLines(working, history));
    }
    state.counters["terms"] = static_cast<double>(CountTerms(history.objectiveWithPenalties));
}
BENCHMARK(BM_WorkingOfIteration)->Arg(6000)->ArgName("terms")->Unit(benchmark::kMillisecond);

// The text of the whole procedure of a run of 1,000 iterations (the zigzag
// towards the minimum never meets the accuracy 0), as the export writes it.
void BM_ProcedureOfLongRun(benchmark::State& state) {
    SolveOptions options;
    options.maxIterations = 1000;
    const Run run = Solve(FarConstraintTask("X^2+400Y^2", "400", "1", "0"), options);
    const IterationHistory& history = run.history;
    const ProcedureTask task{{"X^2+400Y^2", {"X+Y<=1000"}, "400", "1", "0", "1", false}, "", ""};
    for (auto _ : state) {
        benchmark::DoNotOptimize(ProcedureLines(task, history, 1, IterationCount(history)));
    }
    state.counters["iterations"] = static_cast<double>(IterationCount(history));
}
BENCHMARK(BM_ProcedureOfLongRun)->Unit(benchmark::kMillisecond);

} // namespace

// The exact optimum beside a run: the textbook task (one active constraint) and a
// non-convex one over four constraints (every vertex a candidate).
void BM_ReferenceOptimum(benchmark::State& state) {
    Task typed = FarConstraintTask("-X^2-Y^2+4X+6Y", "0", "0", "0.001");
    typed.maximize = true;
    typed.constraints = {"X+Y<=3"};
    if (state.range(0) == 4) {
        typed.objective = "X^2-3XY+2Y^2+X";
        typed.constraints = {"X+Y<=3", "X>=-1", "Y>=-2", "2X-Y<=4"};
    }
    for (auto _ : state) {
        const auto task = ReadReferenceTask(typed);
        benchmark::DoNotOptimize(FindReferenceOptimum(*task));
    }
}
BENCHMARK(BM_ReferenceOptimum)->Arg(1)->Arg(4)->ArgName("constraints");
