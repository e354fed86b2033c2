// The literal and the fast engine side by side on the same tasks. Compare the
// pairs of rows: /0 is the literal engine, /1 the fast one.

#include "solver/intake.hpp"
#include "solver/parsed_objective.hpp"
#include "solver/run.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace gradijent;
using test::TaskWith;

SolveEngineKind EngineOf(const benchmark::State& state) {
    return state.range(0) == 0 ? SolveEngineKind::Literal : SolveEngineKind::Fast;
}

// One solve per benchmark iteration; counters for the iterations of the method
// and, for penalised runs, the time per penalty block per iteration.
void SolveEach(benchmark::State& state, const Task& task, long maxIterations) {
    long iterations = 0;
    double blocks = 0;
    for (auto _ : state) {
        SolveOptions options;
        options.engine = EngineOf(state);
        options.maxIterations = maxIterations;
        const Run run = Solve(task, options);
        benchmark::DoNotOptimize(run.ending.reason);
        const std::vector<HistoryRow>& rows = run.history.rows;
        iterations = rows.empty() ? 0 : rows.back().k;
        // The blocks every step ran over: the terms beyond the first point's,
        // counted in blocks of the first penalty's size.
        blocks = 0;
        long block = 0;
        for (const HistoryRow& row : rows) {
            const long extra = row.objectiveTerms - rows.front().objectiveTerms;
            if (block == 0 && extra > 0) {
                block = extra;
            }
            if (block > 0) {
                blocks += static_cast<double>(extra) / static_cast<double>(block);
            }
        }
    }
    state.counters["iterations"] = static_cast<double>(iterations);
    state.counters["per_iteration"] = benchmark::Counter(
        static_cast<double>(iterations) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (blocks > 0) {
        state.counters["per_block"] =
            benchmark::Counter(blocks * static_cast<double>(state.iterations()),
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
}

// The run that motivated the fast engine: a penalty appended on each of 2,000 iterations.
void BM_Penalised2000(benchmark::State& state) {
    SolveEach(state, TaskWith("-X^2+Y", {"X+Y<=0.5"}, "0.5", "0", "0", "0", true), 2000);
}
BENCHMARK(BM_Penalised2000)
    ->ArgName("fast")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_WorkedExample(benchmark::State& state) {
    SolveEach(state, test::WorkedExample("0.001"), 100000);
}
BENCHMARK(BM_WorkedExample)->ArgName("fast")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ConcaveWithConstraint(benchmark::State& state) {
    SolveEach(state, TaskWith("-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", "-10", true),
              100000);
}
BENCHMARK(BM_ConcaveWithConstraint)->ArgName("fast")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A long zigzag without penalties: the cost of one plain iteration.
void BM_IllConditioned(benchmark::State& state) {
    SolveEach(state, TaskWith("X^2+100Y^2", {"X+Y<=1000"}, "100", "1", "0", "1", false), 100000);
}
BENCHMARK(BM_IllConditioned)->ArgName("fast")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One step of the fast engine over an objective with 1,000 copies of one penalty block:
// F, the gradient and the sums A and B at a point, per block. The constant K of the
// penalty is the first argument: 0 (the run above) adds zeros, 10 numbers of every digit;
// the second: 0 each in its own pass, as the check's chain takes them, 1 as the solve does.
void BM_PenaltyBlocks(benchmark::State& state) {
    constexpr int kBlocks = 1000;
    Task task =
        TaskWith("-X^2+Y", {"X+Y<=0.5"}, "0.5", "0", "0", std::to_string(state.range(0)), true);
    if (TakeInTask(task)) {
        state.SkipWithError("task refused");
        return;
    }
    WorkingTask working;
    FillWorkingTask(task, working);
    ParsedObjective objective;
    objective.Start(working.ObjectiveText, working.ObjectiveCoefs, working.ObjectiveExps);
    objective.Block(working, 0);
    for (int i = 0; i < kBlocks; ++i) {
        objective.Append(0);
    }
    const float x = 0.61803f;
    const float y = 0.31416f;
    const std::vector<std::uint8_t> none;
    for (auto _ : state) {
        if (state.range(1) == 0) {
            // The check's chain: each in its own pass.
            benchmark::DoNotOptimize(objective.Value(x, y));
            float gradX = 0.0f;
            float gradY = 0.0f;
            objective.Gradient(x, y, gradX, gradY);
            benchmark::DoNotOptimize(objective.Sums(x, y, gradX, gradY));
        } else {
            // The solve: the step taken along with F.
            benchmark::DoNotOptimize(objective.ValueAhead(x, y, none));
            benchmark::DoNotOptimize(objective.TakeStepAhead(x, y));
        }
    }
    state.counters["per_block"] =
        benchmark::Counter(static_cast<double>(kBlocks) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PenaltyBlocks)
    ->ArgNames({"K", "ahead"})
    ->ArgsProduct({{0, 10}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
