// The extended arithmetic on both paths side by side: the software type and,
// on x86, long double on the x87 unit. Per operation, and per whole solve on
// the path this build selected (run it in a build with GRADIJENT_SOFT_EXTENDED
// too to compare whole solves; scripts/bench_extended.sh does both).

#include "poly/extended.hpp"
#include "poly/soft_extended.hpp"
#include "solver/run.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <benchmark/benchmark.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using namespace gradijent;

constexpr int kBatch = 256;

struct Operands {
    std::vector<float> a, b;
    Operands() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> coef(-10.0f, 10.0f);
        for (int i = 0; i < kBatch; ++i) {
            a.push_back(coef(rng));
            b.push_back(coef(rng) / 5.0f);
        }
    }
};
const Operands operands;

template <typename T> float Store(T v) {
    const float f = static_cast<float>(v);
    if (!std::isfinite(f)) {
        std::abort();
    }
    return f;
}

void PerOperation(benchmark::State& state) {
    state.counters["per_op"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBatch,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// sum = Single(sum + a * b): the step every evaluation of the method repeats.
template <typename T> void BM_MultiplyAddStore(benchmark::State& state) {
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < kBatch; ++i) {
            sum = Store(T(sum) + T(operands.a[i]) * T(operands.b[i]));
        }
        benchmark::DoNotOptimize(sum);
    }
    PerOperation(state);
}

template <typename T> void BM_Add(benchmark::State& state) {
    for (auto _ : state) {
        T sum(0);
        for (int i = 0; i < kBatch; ++i) {
            sum = sum + T(operands.a[i]);
        }
        benchmark::DoNotOptimize(sum);
    }
    PerOperation(state);
}

template <typename T> void BM_Multiply(benchmark::State& state) {
    for (auto _ : state) {
        T product(1);
        for (int i = 0; i < kBatch; ++i) {
            product = product * T(operands.b[i]);
            product = product * T(operands.a[i]);
        }
        benchmark::DoNotOptimize(product);
    }
    PerOperation(state);
}

template <typename T> void BM_Divide(benchmark::State& state) {
    for (auto _ : state) {
        T q(1);
        for (int i = 0; i < kBatch; ++i) {
            q = T(operands.a[i]) / (q + T(3));
        }
        benchmark::DoNotOptimize(q);
    }
    PerOperation(state);
}

BENCHMARK(BM_MultiplyAddStore<SoftExtended>)->Name("MultiplyAddStore/software");
BENCHMARK(BM_Add<SoftExtended>)->Name("Add/software");
BENCHMARK(BM_Multiply<SoftExtended>)->Name("Multiply/software");
BENCHMARK(BM_Divide<SoftExtended>)->Name("Divide/software");
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
BENCHMARK(BM_MultiplyAddStore<long double>)->Name("MultiplyAddStore/x87");
BENCHMARK(BM_Add<long double>)->Name("Add/x87");
BENCHMARK(BM_Multiply<long double>)->Name("Multiply/x87");
BENCHMARK(BM_Divide<long double>)->Name("Divide/x87");
#endif

using test::TaskWith;

const char* PathName() {
    return kSoftExtended ? "software" : "x87";
}

// Whole solves of the task, labelled with the path this build took.
void SolveOn(benchmark::State& state, const Task& task) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Solve(task).ending.reason);
    }
    state.SetLabel(PathName());
}

// The worked example: max -X^2-Y^2+4X+6Y s.t. X+Y<=3 from (0,0).
void BM_SolveWorkedExample(benchmark::State& state) {
    SolveOn(state, TaskWith("-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", "-10", true));
}
BENCHMARK(BM_SolveWorkedExample)->Unit(benchmark::kMicrosecond);

// A long zigzag without penalties, where the arithmetic weighs most.
void BM_SolveIllConditioned(benchmark::State& state) {
    SolveOn(state, TaskWith("X^2+100Y^2", {"X+Y<=1000"}, "100", "1", "0", "1", false));
}
BENCHMARK(BM_SolveIllConditioned)->Unit(benchmark::kMicrosecond);

} // namespace
