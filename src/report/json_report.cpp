/*
 * Writes a solve and its iterations as JSON. JsonReport gathers the run's fields and texts and
 * takes the reference optimum from ReferenceJson; HistoryJson gives the stored points as JSON
 * numbers, while TraceJson asks for the working of one iteration after another and gives its
 * numbers as texts. JsonReportText turns a finished object into indented text, and WriteJsonReport
 * chains the building and the printing.
 */
#include "report/json_report.hpp"

#include "analysis/procedure/iteration_working.hpp"
#include "poly/numbers.hpp"
#include "report/task_json.hpp"

#include <algorithm>
#include <sstream>

namespace gradijent {

namespace {

const char* StatusName(ReferenceStatus status) {
    switch (status) {
    case ReferenceStatus::Optimum:
        return "optimum";
    case ReferenceStatus::Unbounded:
        return "unbounded";
    case ReferenceStatus::Infeasible:
        return "infeasible";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new status is not handled.
    return "infeasible";
}

nlohmann::ordered_json Point(float x, float y, float value) {
    nlohmann::ordered_json point;
    point["x"] = NumberText(x);
    point["y"] = NumberText(y);
    point["F"] = NumberText(value);
    return point;
}

// Continues leaves the switch by break and shares the last return with any value outside the
// enumerators.
const char* VerdictWord(IterationVerdict verdict) {
    switch (verdict) {
    case IterationVerdict::Ended:
        return "kraj";
    case IterationVerdict::Diverged:
        return "divergira";
    case IterationVerdict::Continues:
        break;
    }
    return "nastavlja";
}

} // namespace

nlohmann::ordered_json ReferenceJson(const EndingReport& ending) {
    // Without a task there is nothing to refer to: the nullptr becomes a JSON null in place of the
    // whole object.
    if (!ending.task) {
        return nullptr;
    }
    const ReferenceOptimum& optimum = ending.optimum;
    // Decides whether x, y and f are given at all: for an unbounded or infeasible task they become
    // null, while status, active, unique and text are still written.
    const bool found = optimum.status == ReferenceStatus::Optimum;
    // Numbers as texts written like the log's, as every other number of the report.
    const auto text = [found](Extended v) {
        return found ? nlohmann::ordered_json(ExtendedText(v)) : nullptr;
    };
    nlohmann::ordered_json reference;
    reference["status"] = StatusName(optimum.status);
    reference["x"] = text(optimum.x);
    reference["y"] = text(optimum.y);
    reference["f"] = text(optimum.f);
    reference["active"] = optimum.active;
    reference["unique"] = optimum.unique;
    const auto& point = ending.methodPoint;
    // A distance needs both ends: a true optimum and a last point of the method.
    if (found && point) {
        reference["distance"] = DistanceText(optimum, *point);
    } else {
        reference["distance"] = nullptr;
    }
    reference["text"] = ending.referenceLine;
    return reference;
}

nlohmann::ordered_json JsonReport(const Run& run, const EndingReport& ending) {
    // ordered_json keeps the keys in the order they are written.
    nlohmann::ordered_json report;
    report["fields"] = TaskJson(run.task);
    report["messages"] = run.messages;
    // null marks a run without a fault; the key itself is present in both cases.
    report["fault"] = run.fault ? nlohmann::ordered_json(*run.fault) : nullptr;
    report["log"] = run.log;
    report["solution"] = run.solution;
    report["iterations"] = run.iterations;
    report["reference"] = ReferenceJson(ending);
    report["explanation"] = ending.explanation;
    return report;
}

nlohmann::ordered_json HistoryJson(const IterationHistory& history) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const HistoryRow& row : history.rows) {
        // Floats widen to double exactly, so a reader gets the stored values back.
        nlohmann::ordered_json r;
        r["k"] = row.k;
        r["x"] = static_cast<double>(row.x);
        r["y"] = static_cast<double>(row.y);
        r["value"] = static_cast<double>(row.value);
        r["change"] = static_cast<double>(row.change);
        r["gradX"] = static_cast<double>(row.gradX);
        r["gradY"] = static_cast<double>(row.gradY);
        r["step"] = static_cast<double>(row.step);
        r["left"] = row.left;
        // Passed on as stored, whereas TraceJson unpacks the bits of a working into a list of
        // constraint numbers.
        r["violated"] = row.violated;
        r["objectiveTerms"] = row.objectiveTerms;
        rows.push_back(std::move(r));
    }
    // WriteHistoryCsv writes to a stream, so a string stream catches the table for the "csv" key.
    std::ostringstream csv;
    WriteHistoryCsv(history, csv);

    nlohmann::ordered_json out;
    out["objective"] = history.objectiveText;
    out["constraints"] = history.constraintTexts;
    out["rows"] = std::move(rows);
    out["csv"] = csv.str();
    return out;
}

nlohmann::ordered_json TraceJson(const IterationHistory& history, long first, long last) {
    nlohmann::ordered_json trace = nlohmann::ordered_json::array();
    // The range is cut at both ends: 0..99 of a run with 12 iterations gives 1..12. If nothing is
    // left, as with 5..3, the array stays empty.
    for (long k = std::max(first, 1L); k <= std::min(last, IterationCount(history)); ++k) {
        const IterationWorking w = WorkingOfIteration(history, k);
        nlohmann::ordered_json item;
        item["k"] = w.k;
        item["from"] = Point(w.fromX, w.fromY, w.fromValue);
        item["objectiveTerms"] = w.objectiveTerms;
        item["dx"] = NumberText(w.gradX);
        item["dy"] = NumberText(w.gradY);
        item["lineX"] = w.lineX;
        item["lineY"] = w.lineY;
        item["lineText"] = w.lineText;
        item["sumH"] = NumberText(w.sumH);
        item["sumH2"] = NumberText(w.sumH2);
        item["h"] = NumberText(w.step);
        item["to"] = Point(w.toX, w.toY, w.toValue);
        item["change"] = NumberText(w.change);
        item["test"] = StoppingTestLine(w, history);
        item["verdict"] = VerdictWord(w.verdict);
        nlohmann::ordered_json violated = nlohmann::ordered_json::array();
        for (int c = 1; c <= 4; ++c) {
            // Bit c - 1 stands for constraint c, counted from 1: a mask of 5 (binary 101) gives
            // [1, 3].
            if ((w.violated & (1U << (c - 1))) != 0) {
                violated.push_back(c);
            }
        }
        item["violated"] = violated;
        item["penalty"] = w.penaltyAppended;
        trace.push_back(item);
    }
    return trace;
}

std::string JsonReportText(const nlohmann::ordered_json& report) {
    return report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void WriteJsonReport(const Run& run, const EndingReport& ending, std::ostream& out) {
    out << JsonReportText(JsonReport(run, ending)) << '\n';
}

} // namespace gradijent
