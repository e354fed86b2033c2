#pragma once

#include "request_json.hpp"
#include "worker_session.hpp"

namespace gradijent::web {

// "Vjezbaj korak po korak", the session of gradijent-cli practice kept in the worker:
// {action: "start", task fields, maximize, tolerance} begins one on the task,
// {action: "resume", saved} goes on with a saved one, {action: "answer", line, saved} answers the
// question (a number, "?", "??", "!", or "" to go on with a wrong number); saved, the text
// of the last answer, resumes a session the worker lost ->
// {refusal (the run's message when it has no point), error (a saved text or tolerance that
// cannot be read), reply ({kind, verdict, lines, closed}, null but for an answer),
// question ({k, kind, prompt, before}, null when finished), finished, closing (lines: the end, or
// that it was broken off), summary (lines), saved (the text to keep for a resume)}.
Json PracticeAnswer(const Json& request, WorkerSession& session);

} // namespace gradijent::web
