#pragma once

#include "request_json.hpp"
#include "worker_session.hpp"

namespace gradijent::web {

// solve(task) of the page: the fields as texts, like the command-line companion's options,
// maximize, and "maxIterations"; the answer is its JSON report with the iteration history
// added. The run is kept in the session for the working asked for after it.
Json SolveAnswer(const Json& request, WorkerSession& session);

} // namespace gradijent::web
