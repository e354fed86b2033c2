#include "algebra/line_step.hpp"
#include "algebra/penalty.hpp"
#include "algebra/square.hpp"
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
} // namespace gradijent
