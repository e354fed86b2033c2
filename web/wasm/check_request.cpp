/*
 * Checks a hand-made working sheet against the solver's run of the same task. The run comes from
 * the session or is solved anew, the sheet is read from CSV text, and CheckWorking compares the
 * two. A run without points or an unreadable sheet ends the answer early, so the keys set further
 * down are then absent.
 */
#include "check_request.hpp"

#include "analysis/check/working_check.hpp"
#include "analysis/check/working_sheet.hpp"
#include "report/check_report.hpp"
#include "report/task_json.hpp"
#include "solver/solve.hpp"

#include <algorithm>
#include <optional>
#include <string>

namespace gradijent::web {

Json CheckAnswer(const Json& request, WorkerSession& session) {
    const Task typed = TaskOfJson(request);
    // The page checks again at every keystroke; the run of an unchanged task is kept.
    if (!session.checkedTask || !(typed == *session.checkedTask)) {
        // The run is stored before its task: if Solve throws, the session still holds the earlier
        // task with its own run.
        session.checkedRun = Solve(typed);
        session.checkedTask = typed;
    }
    const Run& lastRun = session.checkedRun;
    Json answer;
    answer["rows"] = std::min(static_cast<long>(lastRun.history.rows.size()), kTableRows);
    answer["refusal"] = nullptr;
    answer["error"] = nullptr;
    if (lastRun.history.rows.empty()) {
        answer["refusal"] = lastRun.ending.text;
        return answer;
    }
    const std::string tolerance = JsonText(request, "tolerance");
    // An empty tolerance counts as a valid 0. An unreadable one is reported through
    // toleranceValid, yet the check still runs, with 0 in its place.
    const std::optional<double> limit =
        tolerance.empty() ? std::optional<double>(0.0) : ReadTolerance(tolerance);
    answer["toleranceValid"] = limit.has_value();
    const SheetReading reading = ReadWorkingSheet(JsonText(request, "csv"));
    if (reading.error) {
        answer["error"] = {{"line", reading.error->line},
                           {"column", reading.error->column},
                           {"text", SheetErrorText(*reading.error)}};
        return answer;
    }
    Json sheet = Json::array();
    for (const SheetRow& row : reading.sheet.rows) {
        sheet.push_back({{"k", row.k}, {"cells", row.cells}});
    }
    answer["sheet"] = std::move(sheet);
    const WorkingCheck check =
        CheckWorking(lastRun, reading.sheet, CheckOptions{limit.value_or(0.0)});
    Json report = CheckReportJson(check);
    answer["cells"] = std::move(report["cells"]);
    answer["firstError"] = std::move(report["firstError"]);
    return answer;
}

} // namespace gradijent::web
