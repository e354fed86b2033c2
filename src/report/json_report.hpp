#pragma once

#include "analysis/explain/ending_explanation.hpp"
#include "solver/iteration_history.hpp"
#include "solver/run.hpp"

#include <nlohmann/json.hpp>

#include <ostream>

namespace gradijent {

// One solve as a JSON object, keys in this order: fields, messages, fault, log,
// solution, iterations, reference, explanation. The fields are the task as the intake
// left it; the result texts are "" when the run never wrote them; reference is null and
// explanation empty for refused fields.
nlohmann::ordered_json JsonReport(const Run& run, const EndingReport& ending);

// The true optimum: status, x, y, f (texts as the log writes numbers, null without
// an optimum), active, unique, distance (from the method's last point) and text.
nlohmann::ordered_json ReferenceJson(const EndingReport& ending);

// The run's points for plots and tables: the objective and constraint texts as the
// intake read them, one row per point with its numbers as stored (exact in a double),
// and the table as CSV with the numbers as the log writes them.
nlohmann::ordered_json HistoryJson(const IterationHistory& history);

// The working of iterations first..last (cut to those the run reached), one
// object per iteration with its texts as fields: the "trace" of a report.
nlohmann::ordered_json TraceJson(const IterationHistory& history, long first, long last);

// The report as text, two blanks of indentation. Texts from a stored task may hold any
// bytes; what is not UTF-8 is replaced.
std::string JsonReportText(const nlohmann::ordered_json& report);

// JsonReport followed by a line break.
void WriteJsonReport(const Run& run, const EndingReport& ending, std::ostream& out);

} // namespace gradijent
