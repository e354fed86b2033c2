#pragma once

#include "request_json.hpp"
#include "worker_session.hpp"

namespace gradijent::web {

// "Provjeri moj rad", a hand working checked against the run of the task as gradijent-cli
// check judges it: {task fields, maximize, csv (a working file's text), tolerance} ->
// {rows (the table's rows: the run's points, at most kTableRows), refusal (the run's
// message when it has no point), error ({line, column, text} of a file that cannot be
// read), toleranceValid, sheet (the rows as read), cells, firstError (as gradijent-cli
// check --json)}.
Json CheckAnswer(const Json& request, WorkerSession& session);

} // namespace gradijent::web
