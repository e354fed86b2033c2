/*
 * Reads a range of iterations from text and prints the working of those the run reached.
 * ParseTraceRange knows nothing of the run, so its range may reach past the end. TracedCount and
 * WritePlainTrace both cut it through ClampedRange, which keeps the count equal to the number of
 * blocks written.
 */
#include "cli/trace_report.hpp"

#include "analysis/procedure/iteration_working.hpp"

#include <algorithm>
#include <charconv>

namespace gradijent {

namespace {

std::optional<long> PositiveNumber(std::string_view text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first foreign character, so "12x" is caught by comparing end; a
    // number too large for long sets error.
    if (error != std::errc() || end != text.data() + text.size() || value < 1) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<TraceRange> ParseTraceRange(const std::string& text) {
    if (text.empty()) {
        return TraceRange{};
    }
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) {
        const auto k = PositiveNumber(text);
        return k ? std::optional<TraceRange>(TraceRange{*k, *k}) : std::nullopt;
    }
    // The cut is at the first dash: "3-5-7" leaves "5-7" as the second number, which is refused,
    // and so is the empty half of "-5" or "3-".
    const auto first = PositiveNumber(std::string_view(text).substr(0, dash));
    const auto last = PositiveNumber(std::string_view(text).substr(dash + 1));
    if (!first || !last || *last < *first) {
        return std::nullopt;
    }
    return TraceRange{*first, *last};
}

std::pair<long, long> ClampedRange(const IterationHistory& history, const TraceRange& range) {
    const long count = IterationCount(history);
    // With 12 iterations, 5-20 becomes 5 to 12, while 15-20 becomes 15 to 12, which is empty.
    const long last = range.last < 0 ? count : std::min(range.last, count);
    return {range.first, last};
}

long TracedCount(const IterationHistory& history, const TraceRange& range) {
    const auto [first, last] = ClampedRange(history, range);
    // An empty range such as 15 to 12 would give -2, hence the floor of 0.
    return std::max(0L, last - first + 1);
}

void WritePlainTrace(const IterationHistory& history, const TraceRange& range, std::ostream& out,
                     const std::function<void()>& check) {
    const auto [first, last] = ClampedRange(history, range);
    for (long k = first; k <= last; ++k) {
        // Calling an empty std::function throws, so the default must be skipped.
        if (check) {
            check();
        }
        for (const std::string& line : WorkingLines(WorkingOfIteration(history, k), history)) {
            out << line << '\n';
        }
    }
}

} // namespace gradijent
