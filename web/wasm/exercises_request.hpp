#pragma once

#include "request_json.hpp"
#include "worker_session.hpp"

namespace gradijent::web {

// A set of exercises for the page's dialog, generated in a worker of its own, which the
// page ends to stop a generation. Request: {"count", "seed" (a text: a JSON number cannot
// hold every seed), "minIterations", "maxIterations", "sense": "max" | "min" | "both",
// "kind"}. Answer: ExerciseSetJson, and when the set is complete its task files, index and
// summary as the desktop writes them, under "files" as [{"name", "text"}]; {"error":
// message} for a refused request.
Json ExercisesAnswer(const Json& request, WorkerSession& session);

} // namespace gradijent::web
