/*
 * Times the text side of the polynomials: writing and reading single numbers, and parsing and
 * evaluating an objective of 60 terms. Inputs are built before each timed loop, and results go
 * through DoNotOptimize so that the compiler cannot drop the calls. The last two benchmarks share
 * one objective and one point.
 */
#include "poly/evaluate.hpp"
#include "poly/numbers.hpp"
#include "poly/term_arrays.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace gradijent;

void BM_NumberText(benchmark::State& state) {
    const std::vector<float> values = {6.0f,      -0.3333333f, 0.6666667f, 12345.678f,
                                       -0.00001f, 2.675f,      100.5f,     -7.25f};
    std::size_t i = 0;
    for (auto _ : state) {
        // Cycles through the eight values, so the time is an average over signs and magnitudes.
        benchmark::DoNotOptimize(NumberText(values[i++ % values.size()]));
    }
}
BENCHMARK(BM_NumberText);

void BM_ReadNumber(benchmark::State& state) {
    const std::string text = "-123.45678";
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadNumber(text));
    }
}
BENCHMARK(BM_ReadNumber);

// A number as long as a 1 MB file allows: "0." and n digits, one point and n digits, and
// n digits with an exponent that brings it near 1. The time must grow with n, not n^2.
void BM_ReadLongNumber(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::string digits;
    for (std::size_t i = 0; i < n; ++i) {
        // Repeats 1 to 9 and never 0, so no run of zeros can shorten the work.
        digits.push_back(static_cast<char>('1' + i % 9));
    }
    // With n = 25000 the second text has 12500 digits on each side of the point, and the third is
    // the digits followed by E-25000, about 0.123.
    const std::string texts[] = {"0." + digits,
                                 digits.substr(0, n / 2) + "." + digits.substr(n / 2),
                                 digits + "E-" + std::to_string(n)};
    for (auto _ : state) {
        for (const std::string& text : texts) {
            benchmark::DoNotOptimize(ReadNumber(text));
        }
    }
    // Gives Complexity() the n against which it fits the growth of the times.
    state.SetComplexityN(static_cast<benchmark::IterationCount>(n));
}
BENCHMARK(BM_ReadLongNumber)
    ->Arg(25000)
    ->Arg(100000)
    ->Arg(300000)
    ->Arg(900000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// A 60-term objective in the shapes the solver sees after a few penalty appends.
std::string SixtyTermObjective() {
    std::string text = "-X^2-Y^2+4X+6Y";
    const char* const penalty[] = {"+10.00000X^2", "+20.00000XY", "+10.00000Y^2",
                                   "-60.00000X",   "-60.00000Y",  "+90.00000"};
    // The 4 starting terms and 56 more make 60: nine full rounds of the six, then the first two
    // again.
    for (int i = 0; i < 56; ++i) {
        text += penalty[i % 6];
    }
    return text;
}

void BM_ParseAndEvaluate60Terms(benchmark::State& state) {
    const std::string text = SixtyTermObjective();
    dNizKoef coefs;
    dNizEksp exps;
    for (auto _ : state) {
        // Parsing is timed here, so the difference from BM_Evaluate60Terms is roughly the cost of
        // building the arrays.
        BuildTermArrays(text, coefs, exps);
        benchmark::DoNotOptimize(EvaluatePolynomial(text, coefs, exps, 1.25f, -0.5f));
    }
    state.counters["terms"] = static_cast<double>(CountTerms(text));
}
BENCHMARK(BM_ParseAndEvaluate60Terms);

} // namespace

namespace {

void BM_Evaluate60Terms(benchmark::State& state) {
    const std::string text = SixtyTermObjective();
    dNizKoef coefs;
    dNizEksp exps;
    // Built once outside the loop, which leaves evaluation alone to be timed.
    BuildTermArrays(text, coefs, exps);
    for (auto _ : state) {
        benchmark::DoNotOptimize(EvaluatePolynomial(text, coefs, exps, 1.25f, -0.5f));
    }
}
BENCHMARK(BM_Evaluate60Terms);

} // namespace
