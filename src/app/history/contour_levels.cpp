#include "app/history/contour_levels.hpp"

#include "app/history/round_step.hpp"

#include <cmath>

namespace gradijent {

namespace {

// Multipliers of a power of ten, roundest first: a level line labelled 20 reads better
// than one labelled 18, so a rounder step wins whenever it gives enough levels. Within
// a row they are in the order of preference.
constexpr double kRoundness[][6] = {
    {1.0, 2.0, 5.0, 0.0, 0.0, 0.0},
    {2.5, 0.0, 0.0, 0.0, 0.0, 0.0},
    {1.5, 3.0, 4.0, 6.0, 8.0, 1.2},
};

// The multiples of step strictly between low and high.
std::vector<double> MultiplesInside(double low, double high, RoundStep step) {
    std::vector<double> levels;
    const double first = std::floor(low / step.Value()) + 1.0;
    const double last = std::ceil(high / step.Value()) - 1.0;
    if (!(last - first + 1.0 <= kMostContourLevels)) {
        return levels;
    }
    for (double k = first; k <= last; k += 1.0) {
        const double level = step.Multiple(k);
        if (level > low && level < high) {
            levels.push_back(level);
        }
    }
    return levels;
}

std::vector<double> EvenlySpaced(double low, double high) {
    constexpr int count = (kFewestContourLevels + kMostContourLevels) / 2;
    std::vector<double> levels;
    for (int i = 1; i <= count; ++i) {
        const double level = low + (high - low) * i / (count + 1);
        if (level > low && level < high) {
            levels.push_back(level);
        }
    }
    return levels;
}

bool Fits(const std::vector<double>& levels) {
    const auto n = static_cast<int>(levels.size());
    return n >= kFewestContourLevels && n <= kMostContourLevels;
}

} // namespace

std::vector<double> ContourLevels(double low, double high) {
    if (!std::isfinite(low) || !std::isfinite(high) || !(high > low) ||
        !std::isfinite(high - low)) {
        return {};
    }
    const int decade = DecadeOf((high - low) / kMostContourLevels);
    for (const auto& multipliers : kRoundness) {
        // Smaller scales first: the first step that fits gives the most levels.
        for (const int exponent : {decade - 1, decade, decade + 1}) {
            for (const double m : multipliers) {
                if (m == 0.0) {
                    continue;
                }
                std::vector<double> levels = MultiplesInside(low, high, {m, exponent});
                if (Fits(levels)) {
                    return levels;
                }
            }
        }
    }
    // A range too narrow for the doubles to step through evenly on a round step.
    std::vector<double> even = EvenlySpaced(low, high);
    return Fits(even) ? even : std::vector<double>{};
}

} // namespace gradijent
