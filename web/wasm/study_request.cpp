/*
 * Turns a request into one penalty study: it settles the list of constants K, fills a Task with
 * the request's texts, runs StudyPenaltyConstant over the list and writes the resulting rows out
 * in several forms. A typed list that cannot be read ends the call before any solving, with
 * "refused" as the only key. The function keeps nothing between calls, and the caller's
 * SolveOptions go into the study unchanged.
 */
#include "study_request.hpp"

#include "analysis/study/penalty_study.hpp"
#include "analysis/study/study_constants.hpp"
#include "analysis/study/study_summary.hpp"
#include "analysis/study/study_table.hpp"
#include "report/study_json.hpp"
#include "request_json.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace gradijent::web {

Json StudyAnswer(const Json& request, const SolveOptions& options) {
    const bool maximize = request.value("maximize", true);
    // Needed even when a list is typed, because the answer reports the default list under
    // "defaultConstants" either way.
    const std::vector<long long> defaults = DefaultStudyConstants(maximize);
    std::vector<long long> constants = defaults;
    if (const std::string list = JsonText(request, "constants"); !list.empty()) {
        const auto read = ReadStudyConstants(list);
        if (!read) {
            Json answer;
            answer["refused"] = StudyConstantsRefusal();
            return answer;
        }
        constants = *read;
    }
    Task task;
    task.objective = JsonText(request, "objective");
    task.constraints = JsonLines(request, "constraints");
    task.x0 = JsonText(request, "x0");
    task.y0 = JsonText(request, "y0");
    task.accuracy = JsonText(request, "accuracy");
    task.maximize = maximize;

    StudyOptions study;
    study.solve = options;
    study.threads = 1;
    study.keepPaths = request.value("paths", false);
    const PenaltyStudy result = StudyPenaltyConstant(task, constants, study);

    Json plot = Json::array();
    for (const StudyRow& row : result.rows) {
        Json point;
        point["constant"] = row.constant;
        // K = -100 gives magnitude 100. The cast comes before the absolute value, so even the
        // smallest long long has a positive counterpart.
        point["magnitude"] = std::fabs(static_cast<double>(row.constant));
        // A row without a distance keeps its place with a null, so plot[i] still belongs to
        // result.rows[i].
        point["distance"] = row.distance ? Json(static_cast<double>(*row.distance)) : Json(nullptr);
        point["iterations"] = row.iterationCount;
        point["ending"] = StudyEndingName(row.ending);
        point["punishing"] = HasPenaltySign(row.constant, maximize) && row.hasPoint;
        plot.push_back(std::move(point));
    }
    Json answer;
    answer["constants"] = constants;
    answer["defaultConstants"] = StudyConstantsText(defaults);
    answer["rows"] = StudyRowsJson(result);
    answer["plot"] = std::move(plot);
    answer["reference"] = StudyReferenceLine(result);
    answer["summary"] = StudySummary(result);
    if (study.keepPaths) {
        Json paths = Json::array();
        for (const StudyRow& row : result.rows) {
            Json flat = Json::array();
            // Point i lands at indexes 2i (x) and 2i + 1 (y); a row without path points gives an
            // empty array.
            for (const StudyPoint& point : row.path) {
                flat.push_back(point.x);
                flat.push_back(point.y);
            }
            Json path;
            path["constant"] = row.constant;
            path["ending"] = StudyEndingName(row.ending);
            path["points"] = std::move(flat);
            paths.push_back(std::move(path));
        }
        answer["paths"] = std::move(paths);
    }
    return answer;
}

} // namespace gradijent::web
