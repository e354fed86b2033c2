// How soon a cancel request is seen, whatever the task: the longest time between two
// polls of the cancel callback in the heaviest task the input check lets through (a
// 1,000-term objective and four 64-term constraints (63 terms and the bound) that stay violated, so
// that each iteration appends four penalty blocks of about 2,000 terms), and the time a whole run
// takes to reach the default bound on the objective's terms.
#include "solver/run.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace gradijent;
using Clock = std::chrono::steady_clock;

std::string Repeated(const std::string& term, int n) {
    std::string text = term;
    for (int i = 1; i < n; ++i) {
        text += "+" + term;
    }
    return text;
}

Task HeaviestTask() {
    std::vector<std::string> constraints;
    for (const char* letter : {"Y", "Y", "X", "X"}) {
        constraints.push_back(Repeated(letter, 63) + "<=-1");
    }
    return test::TaskWith("-2X^2-1X+1Y+" + Repeated("0X^2", 997), constraints, "-1", "-1", "0", "0",
                          true);
}

void BM_LongestGapBetweenCancelPolls(benchmark::State& state) {
    double longest = 0;
    long polls = 0;
    for (auto _ : state) {
        const Task task = HeaviestTask();
        SolveOptions options;
        auto last = Clock::now();
        options.cancelRequested = [&](long) {
            const auto now = Clock::now();
            longest =
                std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
            ++polls;
            return false;
        };
        benchmark::DoNotOptimize(Solve(task, options).ending.reason);
    }
    state.counters["longest_gap_ms"] = longest;
    state.counters["polls"] =
        benchmark::Counter(static_cast<double>(polls), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LongestGapBetweenCancelPolls)->Unit(benchmark::kMillisecond)->Iterations(1);

// The worst case of the bound on terms: the smallest penalty block (the one-sided
// constraint "Y" squares to one term), so that the bound is reached only after as many
// iterations as it has terms, each costing as much as the objective is long.
void BM_RunToTheDefaultTermBound(benchmark::State& state) {
    long iterations = 0;
    for (auto _ : state) {
        const Run run = Solve(test::TaskWith("-2X^2-1X+1Y", {"Y"}, "0", "-1", "0", "0", true));
        benchmark::DoNotOptimize(run.ending.reason);
        iterations = std::stol(run.iterations);
    }
    state.counters["iterations"] = static_cast<double>(iterations);
}
BENCHMARK(BM_RunToTheDefaultTermBound)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
