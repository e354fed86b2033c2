#include "app/history/axis_ticks.hpp"

#include <cmath>

namespace gradijent {

namespace {
constexpr int kMostTicks = 40;
}

std::vector<double> AxisTicks(double low, double high, int wanted) {
    std::vector<double> ticks;
    if (!std::isfinite(low) || !std::isfinite(high) || !(high > low) || wanted < 1) {
        return ticks;
    }
    const double rough = (high - low) / wanted;
    const double decade = std::pow(10.0, std::floor(std::log10(rough)));
    double step = 10.0 * decade;
    for (const double m : {1.0, 2.0, 5.0}) {
        if (m * decade >= rough) {
            step = m * decade;
            break;
        }
    }
    const double first = std::ceil(low / step);
    const double last = std::floor(high / step);
    for (double k = first; k <= last && ticks.size() < kMostTicks; k += 1.0) {
        // -0 would be labelled "-0".
        ticks.push_back(k == 0.0 ? 0.0 : k * step);
    }
    return ticks;
}

} // namespace gradijent
