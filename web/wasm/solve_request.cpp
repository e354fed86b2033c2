#include "solve_request.hpp"

#include "analysis/explain/ending_explanation.hpp"
#include "analysis/procedure/iteration_working.hpp"
#include "geometry/plot_scene.hpp"
#include "page_hooks.hpp"
#include "report/json_report.hpp"
#include "report/task_json.hpp"
#include "solver/iteration_history.hpp"
#include "solver/solve.hpp"

#include <algorithm>
#include <sstream>
#include <string>

namespace gradijent::web {

Json SolveAnswer(const Json& request, WorkerSession& session) {
    const Task typed = TaskOfJson(request);

    SolveOptions options = CancelledByPage();
    const auto bound = request.find("maxIterations");
    if (bound != request.end() && bound->is_number() && bound->get<double>() >= 1) {
        options.maxIterations = static_cast<long>(std::min(bound->get<double>(), 2.0e9));
    }
    const Run run = Solve(typed, options);
    const EndingReport ending = ReportEnding(run);
    Json report = JsonReport(run, ending);
    report["history"] = HistoryJson(run.history);
    report["history"]["summary"] = geometry::SolutionLine(run.history, run.ending.reason);
    std::ostringstream semicolons;
    WriteHistoryCsv(run.history, semicolons, kSemicolonCsv);
    report["history"]["csvSemicolon"] = semicolons.str();
    // The objective with every penalty the run appended, and for each row the length of
    // its prefix that the move from that row climbed: the landscape of "F sa kaznama" at a
    // chosen iteration, as the desktop's plot takes it. One text and a number per row keep
    // a long run's answer small.
    report["history"]["penalisedObjective"] =
        run.history.rows.empty()
            ? run.history.objectiveText
            : std::string(ObjectiveAtRow(run.history, run.history.rows.size() - 1));
    Json lengths = Json::array();
    for (std::size_t row = 0; row < run.history.rows.size(); ++row) {
        lengths.push_back(ObjectiveAtRow(run.history, row).size());
    }
    report["history"]["objectiveLengths"] = std::move(lengths);
    report["history"]["iterationCount"] = IterationCount(run.history);
    session.lastRun = run;
    return report;
}

} // namespace gradijent::web
