#pragma once

#include "solver/iteration_history.hpp"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace gradijent {

// The iterations whose working is asked for: first..last, 1-based.
struct TraceRange {
    long first = 1;
    long last = -1; // -1: up to the last iteration of the run
};

// "" for every iteration, "K" for one, "A-B" for a range; nullopt for another text.
std::optional<TraceRange> ParseTraceRange(const std::string& text);

// The working of every iteration in the range that the run reached, one block
// after the other, as WorkingLines words it. check runs before each block and may throw
// to end the writing.
void WritePlainTrace(const IterationHistory& history, const TraceRange& range, std::ostream& out,
                     const std::function<void()>& check = {});

// The range cut to the iterations the run reached, as first and last; first > last
// when it holds none.
std::pair<long, long> ClampedRange(const IterationHistory& history, const TraceRange& range);

// How many iterations of the range the run reached.
long TracedCount(const IterationHistory& history, const TraceRange& range);

} // namespace gradijent
