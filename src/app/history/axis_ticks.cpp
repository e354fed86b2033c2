/*
 * Picks the smallest round step not below the range divided by the wanted count, then lists its
 * multiples inside the range.
 */
#include "app/history/axis_ticks.hpp"

#include "app/history/round_step.hpp"

#include <cmath>

namespace gradijent {

namespace {
constexpr std::size_t kMostTicks = 40;
}

std::vector<double> AxisTicks(double low, double high, int wanted) {
    std::vector<double> ticks;
    if (!std::isfinite(low) || !std::isfinite(high) || !(high > low) || wanted < 1) {
        return ticks;
    }
    const double rough = (high - low) / wanted;
    // Multiplier 10 stands if 1, 2 and 5 are all too small. For [0, 10] with 4 wanted, rough is
    // 2.5, so the step is 5 and the ticks are 0, 5 and 10.
    RoundStep step{10.0, DecadeOf(rough)};
    for (const double m : {1.0, 2.0, 5.0}) {
        if (RoundStep{m, step.exponent}.Value() >= rough) {
            step.multiplier = m;
            break;
        }
    }
    const double first = std::ceil(low / step.Value());
    const double last = std::floor(high / step.Value());
    for (double k = first; k <= last && ticks.size() < kMostTicks; k += 1.0) {
        const double tick = step.Multiple(k);
        if (tick >= low && tick <= high) {
            ticks.push_back(tick);
        }
    }
    return ticks;
}

} // namespace gradijent
