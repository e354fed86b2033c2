/*
 * Times the symbolic part of one iteration: the line through (1, 1) along the gradient is
 * substituted into the objective's text, and the optimal step is taken from the resulting text.
 * Each benchmark prepares its objective once and hands it to the same timed loop. One objective is
 * four terms long, the other grows by 1000 appended penalties, so the time per term can be
 * compared across lengths.
 */
#include "algebra/line_search.hpp"
#include "algebra/penalties.hpp"
#include "algebra/squares.hpp"
#include "poly/evaluate.hpp"
#include "poly/term_arrays.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace gradijent {
namespace {

struct Objective {
    std::string text;
    dNizKoef coefs;
    dNizEksp exps;
    float gradX = 0.0f;
    float gradY = 0.0f;
};

// The point (1, 1) as the iteration meets it: the gradient is taken
// outside the timed loop, which holds only the symbolic work.
Objective MakeObjective(std::string text) {
    Objective o{std::move(text), {}, {}};
    // The arrays must be filled from the text first, since both derivatives read them.
    BuildTermArrays(o.text, o.coefs, o.exps);
    o.gradX = PartialDerivative(o.text, 'X', o.coefs, o.exps, 1.0f, 1.0f);
    o.gradY = PartialDerivative(o.text, 'Y', o.coefs, o.exps, 1.0f, 1.0f);
    return o;
}

void RunIteration(benchmark::State& state, const Objective& o) {
    for (auto _ : state) {
        const LinePoint line = BuildLinePoint(1.0f, 1.0f, o.gradX, o.gradY);
        const std::string lineText = SubstituteLine(o.text, line.x, line.y, o.coefs, o.exps);
        benchmark::DoNotOptimize(OptimalStep(lineText));
    }
    const auto terms = static_cast<double>(o.coefs.size());
    state.counters["terms"] = terms;
    // Inverting the rate gives seconds per term: 4 terms at 2 us an iteration show as 0.5 us.
    state.counters["per_term"] = benchmark::Counter(
        terms, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_IterationSmallObjective(benchmark::State& state) {
    static const Objective o = MakeObjective("-X^2-Y^2+4X+6Y");
    RunIteration(state, o);
}
BENCHMARK(BM_IterationSmallObjective);

// The objective after 1000 appends of the penalty of X+Y<=3 with K = 10.
void BM_IterationPenalisedObjective(benchmark::State& state) {
    // Static, because the library may call this function several times while it settles the
    // iteration count.
    static const Objective o = [] {
        const std::string penalty = ScalePolynomial(SquarePolynomial("X+Y-3"), "10");
        std::string text = "-X^2-Y^2+4X+6Y";
        for (int i = 0; i < 1000; ++i) {
            text.push_back('+');
            text += penalty;
        }
        return MakeObjective(text);
    }();
    RunIteration(state, o);
}
BENCHMARK(BM_IterationPenalisedObjective)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace gradijent
