#pragma once

#include "request_json.hpp"
#include "solver/run.hpp"

#include <functional>
#include <optional>

namespace gradijent::web {

// Asked between two iterations of a long answer whether the page wants it to stop.
using StopAsked = std::function<bool(long iteration)>;

// The working of iterations first..last of the last solved run: the lines of the
// desktop's working pane and of gradijent-cli solve --trace, the same as fields.
// {"first", "last"} -> {"count", "working": [{"k", "lines", "fields"}]}, and besides:
//   "outline": true   -> "header" and "footer": the procedure's lines before its first
//                        iteration and after its last, so a page can show it in parts;
//   "procedure": true -> "procedure": the whole procedure for handing in;
//   "search": a text  -> "matches": how many of the iterations' lines hold it (case
//                        ignored), "iterations": the iterations that hold it.
// A whole procedure or a search asks stop between two iterations, and a stopped one
// answers {"count", "stopped": true} alone.
Json WorkingAnswer(const Json& request, const std::optional<Run>& run, const StopAsked& stop);

} // namespace gradijent::web
