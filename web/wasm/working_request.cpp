/*
 * Answers questions about a run that is already solved, recomputing the working of its iterations
 * from the stored history instead of solving again. WorkingAnswer first builds the requested
 * range, then adds the outline, the whole procedure and the search result as the request asks.
 * Procedure and Search walk iterations 1 to count and ask stop before each one; an empty optional
 * from either makes WorkingAnswer drop what it has built and report the stop.
 */
#include "working_request.hpp"

#include "analysis/procedure/iteration_working.hpp"
#include "analysis/procedure/procedure_text.hpp"
#include "report/json_report.hpp"

#include "solver/solution_log.hpp"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace gradijent::web {

namespace {

// A missing key or a value that is not a number gives the fallback; a fraction is cut toward zero,
// so 2.9 becomes 2.
long NumberOr(const Json& object, const char* key, long otherwise) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? static_cast<long>(it->get<double>()) : otherwise;
}

std::string Upper(std::string text) {
    for (char& c : text) {
        // toupper is undefined for negative values other than EOF, and a byte of a non-ASCII
        // letter can be negative as a plain char, hence the cast to unsigned char.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// The procedure without its iterations: the task above the first rule line's end, the
// result below. The iterations' working goes between them.
struct Outline {
    std::vector<std::string> header;
    std::vector<std::string> footer;
};

constexpr std::size_t kFooterLines = 2; // the solution and the count of iterations

Outline OutlineOf(const Run& run) {
    Outline outline;
    // The range 1 to 0 is empty, so the lines come back without iterations and header briefly
    // holds the footer too.
    outline.header = ProcedureLines(ProcedureTaskOf(run), run.history, 1, 0);
    const auto split = outline.header.end() - static_cast<long>(kFooterLines);
    // The footer is copied before the erase, which removes those lines and invalidates split. The
    // text must have at least kFooterLines lines, or split would fall before its beginning.
    outline.footer.assign(split, outline.header.end());
    outline.header.erase(split, outline.header.end());
    return outline;
}

// The whole procedure, an iteration at a time, or nothing when a stop was asked for.
std::optional<std::vector<std::string>> Procedure(const Run& run, long count,
                                                  const StopAsked& stop) {
    Outline outline = OutlineOf(run);
    std::vector<std::string> lines = std::move(outline.header);
    for (long k = 1; k <= count; ++k) {
        if (stop(k)) {
            return std::nullopt;
        }
        for (std::string& line : WorkingLines(WorkingOfIteration(run.history, k), run.history)) {
            lines.push_back(std::move(line));
        }
    }
    lines.insert(lines.end(), outline.footer.begin(), outline.footer.end());
    return lines;
}

// How many of the iterations' lines hold the needle and which iterations, or nothing when
// a stop was asked for.
std::optional<Json> Search(const Run& run, long count, const std::string& needle,
                           const StopAsked& stop) {
    const std::string wanted = Upper(needle);
    // "Iteracija 3336:" is only ever in that iteration's heading: the headings alone are
    // searched, without computing a working.
    const bool headingsOnly =
        NamesAnIteration(wanted) && !TaskTextsMayHold(run.history, "iteracija");
    long matches = 0;
    Json iterations = Json::array();
    for (long k = 1; k <= count; ++k) {
        if (stop(k)) {
            return std::nullopt;
        }
        bool found = false;
        const std::vector<std::string> lines =
            headingsOnly ? std::vector<std::string>{IterationHeading(k)}
                         : WorkingLines(WorkingOfIteration(run.history, k), run.history);
        for (const std::string& line : lines) {
            // An empty needle is found at position 0 of every string, so without the first test it
            // would match every line. A line counts once however often it holds the needle: three
            // matching lines in iteration 5 add 3 to matches but list 5 once.
            if (!wanted.empty() && Upper(line).find(wanted) != std::string::npos) {
                ++matches;
                found = true;
            }
        }
        if (found) {
            iterations.push_back(k);
        }
    }
    Json answer;
    answer["matches"] = matches;
    answer["iterations"] = std::move(iterations);
    return answer;
}

} // namespace

Json WorkingAnswer(const Json& request, const std::optional<Run>& run, const StopAsked& stop) {
    Json answer;
    if (!run) {
        answer["count"] = 0;
        answer["working"] = Json::array();
        return answer;
    }
    const IterationHistory& history = run->history;
    const long count = IterationCount(history);
    const long first = std::max(1L, NumberOr(request, "first", 1));
    // With 10 iterations, first 9 and last 20 give 9 to 10; without "last" only iteration first is
    // given. A first of 12 leaves last at 10, and the loop below does not run.
    const long last = std::min(count, NumberOr(request, "last", first));
    answer["count"] = count;
    Json working = Json::array();
    const Json trace = TraceJson(history, first, last);
    for (long k = first; k <= last; ++k) {
        Json item;
        item["k"] = k;
        item["lines"] = WorkingLines(WorkingOfIteration(history, k), history);
        // The trace starts at first, not at iteration 1: with first = 9, iteration 9 is entry 0.
        item["fields"] = trace[static_cast<std::size_t>(k - first)];
        working.push_back(std::move(item));
    }
    answer["working"] = std::move(working);
    if (request.value("outline", false)) {
        Outline outline = OutlineOf(*run);
        answer["header"] = std::move(outline.header);
        answer["footer"] = std::move(outline.footer);
    }
    if (request.value("procedure", false)) {
        std::optional<std::vector<std::string>> lines = Procedure(*run, count, stop);
        if (!lines) {
            // A fresh object is returned, so the working and outline already put into answer are
            // left out.
            return Json{{"count", count}, {"stopped", true}};
        }
        answer["procedure"] = std::move(*lines);
    }
    // The key's presence starts the search, even with an empty text, which then gives 0 matches
    // and an empty list.
    if (request.contains("search")) {
        std::optional<Json> found = Search(*run, count, JsonText(request, "search"), stop);
        if (!found) {
            return Json{{"count", count}, {"stopped", true}};
        }
        answer["matches"] = std::move((*found)["matches"]);
        answer["iterations"] = std::move((*found)["iterations"]);
    }
    return answer;
}

} // namespace gradijent::web
