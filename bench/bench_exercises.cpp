// Exercise sets: the time of a set of 30 for each kind (target: under 2 s on one core),
// the share of candidates kept as counters, and the time to write the two PDF sheets.

#include "analysis/exercises/exercise_set.hpp"
#include "sheets/exercise_pdf.hpp"

#include <benchmark/benchmark.h>

namespace {

using gradijent::ExerciseKind;

void BM_SetOf30(benchmark::State& state) {
    gradijent::ExerciseRequest request;
    request.count = 30;
    request.kind = static_cast<ExerciseKind>(state.range(0));
    long candidates = 0;
    long sets = 0;
    for (auto _ : state) {
        // Another seed each round, so the time is not that of one lucky stream.
        request.seed = static_cast<std::uint64_t>(1000 + sets);
        const gradijent::ExerciseSet set = gradijent::GenerateExerciseSet(request);
        benchmark::DoNotOptimize(set.exercises.data());
        candidates += set.candidates;
        ++sets;
    }
    state.SetLabel(gradijent::ExerciseKindWord(request.kind));
    state.counters["candidates_per_set"] =
        static_cast<double>(candidates) / static_cast<double>(sets);
    state.counters["kept_share_pct"] =
        100.0 * 30.0 * static_cast<double>(sets) / static_cast<double>(candidates);
}
BENCHMARK(BM_SetOf30)
    ->Arg(static_cast<int>(ExerciseKind::Any))
    ->Arg(static_cast<int>(ExerciseKind::Inside))
    ->Arg(static_cast<int>(ExerciseKind::Boundary))
    ->Arg(static_cast<int>(ExerciseKind::Penalty))
    ->Unit(benchmark::kMillisecond);

void BM_SheetsOf30(benchmark::State& state) {
    gradijent::ExerciseRequest request;
    request.count = 30;
    const gradijent::ExerciseSet set = gradijent::GenerateExerciseSet(request);
    for (auto _ : state) {
        benchmark::DoNotOptimize(gradijent::PdfBytes(gradijent::TaskSheet(set)));
        benchmark::DoNotOptimize(gradijent::PdfBytes(gradijent::AnswerKey(set)));
    }
}
BENCHMARK(BM_SheetsOf30)->Unit(benchmark::kMillisecond);

} // namespace
