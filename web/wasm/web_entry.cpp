// The web edition's entry into the core: one C function per request of the page's
// scripts, each taking and giving JSON text; the work is done in the request files, and
// every export answers, a fault included.

#include "check_request.hpp"
#include "exercises_request.hpp"
#include "field_request.hpp"
#include "grade_request.hpp"
#include "page_hooks.hpp"
#include "plot_request.hpp"
#include "practice_request.hpp"
#include "request_json.hpp"
#include "solve_request.hpp"
#include "storage_request.hpp"
#include "study_request.hpp"
#include "worker_session.hpp"
#include "working_request.hpp"

#include <emscripten/emscripten.h>

namespace web = gradijent::web;

extern "C" {

// solve_request.hpp
EMSCRIPTEN_KEEPALIVE const char* gradijent_solve(const char* json) {
    // Parsing happens inside the lambda, so a fault in the request text arises within Reply, like
    // a fault in the work itself. The session is passed to be written: SolveAnswer replaces
    // lastRun once its report is complete.
    return web::Reply([&] { return web::SolveAnswer(web::Parsed(json), web::Session()); });
}

// study_request.hpp
EMSCRIPTEN_KEEPALIVE const char* gradijent_study(const char* json) {
    // The session is not passed, so a study leaves the run of the last solve in place for the
    // working.
    return web::Reply([&] { return web::StudyAnswer(web::Parsed(json), web::CancelledByPage()); });
}

// working_request.hpp
EMSCRIPTEN_KEEPALIVE const char* gradijent_working(const char* json) {
    return web::Reply([&] {
        // Reads the run that gradijent_solve stored, so a solve has to come first; before one,
        // lastRun is empty and the answer has a count of 0.
        return web::WorkingAnswer(web::Parsed(json), web::Session().lastRun, web::StopByPage);
    });
}

// field_request.hpp
EMSCRIPTEN_KEEPALIVE const char* gradijent_value(const char* json) {
    return web::Reply([&] { return web::ValueAnswer(web::Parsed(json)); });
}

EMSCRIPTEN_KEEPALIVE const char* gradijent_limits() {
    // With no request to parse, the lambda captures nothing.
    return web::Reply([] { return web::LimitsAnswer(); });
}

EMSCRIPTEN_KEEPALIVE int gradijent_key_permits(int field, int character) {
    // The result crosses as an int, 1 for a permitted key; the 0 passed beside the lambda equals
    // the answer for a refused key.
    return web::NumberReply([&] { return web::KeyPermits(field, character) ? 1 : 0; }, 0);
}

EMSCRIPTEN_KEEPALIVE const char* gradijent_key_message(int field) {
    // The argument is a plain field number, so there is no JSON to parse here.
    return web::TextReply([&] { return web::KeyMessage(field); });
}

// plot_request.hpp
EMSCRIPTEN_KEEPALIVE const char* gradijent_plot(const char* json) {
    return web::Reply([&] { return web::PlotAnswer(web::Parsed(json)); });
}

// storage_request.hpp
EMSCRIPTEN_KEEPALIVE const char* gradijent_storage(const char* json) {
    // Tasks persist as files in the current directory, not in the session.
    return web::Reply([&] { return web::StorageAnswer(web::Parsed(json)); });
}

// check_request.hpp
EMSCRIPTEN_KEEPALIVE const char* gradijent_check(const char* json) {
    // Check, practice and exercises receive the same session object as solve, so what one of them
    // changes there is seen by the later calls.
    return web::Reply([&] { return web::CheckAnswer(web::Parsed(json), web::Session()); });
}

// practice_request.hpp
EMSCRIPTEN_KEEPALIVE const char* gradijent_practice(const char* json) {
    return web::Reply([&] { return web::PracticeAnswer(web::Parsed(json), web::Session()); });
}

// exercises_request.hpp
EMSCRIPTEN_KEEPALIVE const char* gradijent_exercises(const char* json) {
    return web::Reply([&] { return web::ExercisesAnswer(web::Parsed(json), web::Session()); });
}

// grade_request.hpp
EMSCRIPTEN_KEEPALIVE const char* gradijent_grade(const char* json) {
    return web::Reply([&] { return web::GradeAnswer(web::Parsed(json)); });
}

} // extern "C"
