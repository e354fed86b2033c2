/*
 * Turns the rows of a penalty study into a JSON array in the same order, with null wherever a
 * number's text is empty.
 */
#include "report/study_json.hpp"

namespace gradijent {

namespace {

// Used for numbers only: the solution goes out as it is, so an empty one stays "" and does not
// become null.
nlohmann::ordered_json TextOrNull(const std::string& text) {
    return text.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(text);
}

} // namespace

nlohmann::ordered_json StudyRowsJson(const PenaltyStudy& study) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const StudyRow& row : study.rows) {
        nlohmann::ordered_json r;
        r["constant"] = row.constant;
        r["ending"] = StudyEndingName(row.ending);
        r["iterations"] = row.iterations;
        r["solution"] = row.solution;
        r["f"] = TextOrNull(row.FText());
        r["violation"] = TextOrNull(row.ViolationText());
        r["distance"] = TextOrNull(row.DistanceText());
        rows.push_back(std::move(r));
    }
    return rows;
}

} // namespace gradijent
