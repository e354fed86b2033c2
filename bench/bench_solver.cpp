#include "poly/term_arrays.hpp"
#include "solver/memory_window.hpp"
#include "solver/solve.hpp"
#include "solver/working_task.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace gradijent;
using Field = TaskWindow::Field;

MemoryWindow Task(const char* objective, const char* x0, const char* y0, const char* accuracy) {
    MemoryWindow window;
    window.SetFieldText(Field::Edit1, objective);
    window.constraintLines = {"X+Y<=1000"};
    window.SetFieldText(Field::Edit3, x0);
    window.SetFieldText(Field::Edit4, y0);
    window.SetFieldText(Field::Edit5, accuracy);
    window.SetFieldText(Field::Edit6, "1");
    window.maximize = false;
    return window;
}

void BM_SolveWorkedExample(benchmark::State& state) {
    for (auto _ : state) {
        MemoryWindow window = Task("X^2+2Y^2", "2", "1", "10");
        window.constraintLines = {"X+Y<=10"};
        benchmark::DoNotOptimize(IzracunajClick(window));
    }
}
BENCHMARK(BM_SolveWorkedExample)->Unit(benchmark::kMicrosecond);

// min X^2+100Y^2 from (100, 1) with accuracy 0: a long zigzag without penalties.
void BM_SolveIllConditioned(benchmark::State& state) {
    long iterations = 0;
    for (auto _ : state) {
        MemoryWindow window = Task("X^2+100Y^2", "100", "1", "0");
        SolveOptions options;
        options.recordHistory = state.range(0) != 0;
        benchmark::DoNotOptimize(IzracunajClick(window, options));
        iterations = std::stol(
            window.FieldText(Field::Edit7).empty() ? "0" : window.FieldText(Field::Edit7));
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

} // namespace
