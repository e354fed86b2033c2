#include "geometry/nice_numbers.hpp"

#include "poly/numbers.hpp"

#include <charconv>
#include <cmath>
#include <span>
#if !defined(__cpp_lib_to_chars)
#include <iomanip>
#include <locale>
#include <sstream>
#endif

namespace gradijent::geometry {

namespace {

constexpr std::size_t kMostTicks = 40;

// Multipliers of a power of ten, roundest first: a level line labelled 20 reads better
// than one labelled 18, so a rounder step wins whenever it gives enough levels. Within
// a row they are in the order of preference. Ticks use the roundest row only.
constexpr double kRoundest[] = {1.0, 2.0, 5.0};
constexpr double kQuarters[] = {2.5};
constexpr double kLessRound[] = {1.5, 3.0, 4.0, 6.0, 8.0, 1.2};
constexpr std::span<const double> kRoundness[] = {kRoundest, kQuarters, kLessRound};

// The exponent of the power of ten at or below a positive value.
int DecadeOf(double value) {
    return static_cast<int>(std::floor(std::log10(value)));
}

bool FiniteRange(double low, double high) {
    return std::isfinite(low) && std::isfinite(high) && high > low && std::isfinite(high - low);
}

std::vector<double> EvenlySpacedLevels(double low, double high) {
    constexpr int count = (kFewestContourLevels + kMostContourLevels) / 2;
    std::vector<double> levels;
    for (int i = 1; i <= count; ++i) {
        const double level = low + (high - low) * i / (count + 1);
        if (level > low && level < high)
            levels.push_back(level);
    }
    return levels;
}

bool EnoughLevels(const std::vector<double>& levels) {
    const auto n = static_cast<int>(levels.size());
    return n >= kFewestContourLevels && n <= kMostContourLevels;
}

// "2.50000" -> "2.5", "10.00000" -> "10".
std::string WithoutTrailingZeros(std::string text) {
    if (text.find('.') == std::string::npos)
        return text;
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

// Four significant digits, "1.500e+30", whatever the user's locale.
std::string ScientificDigits(double value) {
#if defined(__cpp_lib_to_chars)
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 3);
    return std::string(buffer, result.ptr);
#else
    // The WebAssembly build's library has no std::to_chars for doubles.
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::scientific << std::setprecision(3) << value;
    return text.str();
#endif
}

std::string Scientific(double value) {
    const std::string text = ScientificDigits(value);
    const std::size_t e = text.find('e');
    return WithoutTrailingZeros(text.substr(0, e)) + "E" + text.substr(e + 1);
}

} // namespace

double NiceStep::Multiple(double k) const {
    const double scaled = k * multiplier;
    const double result =
        exponent >= 0 ? scaled * std::pow(10.0, exponent) : scaled / std::pow(10.0, -exponent);
    // -0 would be labelled "-0".
    return result == 0.0 ? 0.0 : result;
}

std::vector<double> NiceStep::MultiplesIn(double low, double high, bool closed,
                                          std::size_t most) const {
    std::vector<double> values;
    const double first = closed ? std::ceil(low / Value()) : std::floor(low / Value()) + 1.0;
    const double last = closed ? std::floor(high / Value()) : std::ceil(high / Value()) - 1.0;
    if (!(last - first + 1.0 <= static_cast<double>(most)))
        return values;
    for (double k = first; k <= last; k += 1.0) {
        const double value = Multiple(k);
        if (closed ? value >= low && value <= high : value > low && value < high)
            values.push_back(value);
    }
    return values;
}

NiceStep NiceStepFor(double low, double high, int wanted) {
    const double rough = (high - low) / wanted;
    const int exponent = DecadeOf(rough);
    for (const double m : kRoundest) {
        if (NiceStep{m, exponent}.Value() >= rough)
            return {m, exponent};
    }
    return {10.0, exponent};
}

std::vector<double> AxisTicks(double low, double high, int wanted) {
    if (!FiniteRange(low, high) || wanted < 1)
        return {};
    return NiceStepFor(low, high, wanted).MultiplesIn(low, high, true, kMostTicks);
}

std::vector<double> ContourLevels(double low, double high) {
    if (!FiniteRange(low, high))
        return {};
    const int decade = DecadeOf((high - low) / kMostContourLevels);
    for (const auto& multipliers : kRoundness) {
        // Smaller scales first: the first step that fits gives the most levels.
        for (const int exponent : {decade - 1, decade, decade + 1}) {
            for (const double m : multipliers) {
                std::vector<double> levels =
                    NiceStep{m, exponent}.MultiplesIn(low, high, false, kMostContourLevels);
                if (EnoughLevels(levels))
                    return levels;
            }
        }
    }
    // A range too narrow for the doubles to step through evenly on a round step.
    std::vector<double> even = EvenlySpacedLevels(low, high);
    return EnoughLevels(even) ? even : std::vector<double>{};
}

std::string LabelText(double value) {
    constexpr double kSmallestFixed = 1e-4;
    constexpr double kLargestFixed = 1e7;
    const double magnitude = std::fabs(value);
    if (!std::isfinite(value))
        return "?";
    if (magnitude == 0.0)
        return "0";
    if (magnitude < kSmallestFixed || magnitude >= kLargestFixed)
        return Scientific(value);
    return WithoutTrailingZeros(NumberText(static_cast<float>(value)));
}

} // namespace gradijent::geometry
