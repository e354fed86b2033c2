/*
 * Records each write of a solve twice, in the run's field for that output and in the ordered list
 * of events that a front end can replay.
 */
#include "solver/run.hpp"

#include <utility>

namespace gradijent {

void ClearLog(Run& run) {
    run.logCleared = true;
    run.log.clear();
    run.events.push_back({RunEvent::Kind::ClearLog, {}});
}

void AppendLog(Run& run, std::string line) {
    // The event copies the text before the log takes it by move; the other way round it would copy
    // a moved-from string.
    run.events.push_back({RunEvent::Kind::LogLine, line});
    run.log.push_back(std::move(line));
}

void ShowMessage(Run& run, std::string text) {
    run.events.push_back({RunEvent::Kind::Message, text});
    run.messages.push_back(std::move(text));
}

void ShowFault(Run& run, std::string text) {
    run.events.push_back({RunEvent::Kind::Fault, text});
    run.fault = std::move(text);
}

void WriteResults(Run& run, std::string solution, std::string iterations) {
    run.events.push_back({RunEvent::Kind::Solution, solution});
    run.events.push_back({RunEvent::Kind::Iterations, iterations});
    run.resultsWritten = true;
    run.solution = std::move(solution);
    run.iterations = std::move(iterations);
}

} // namespace gradijent
