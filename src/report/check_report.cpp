/*
 * Turns a checked working into one JSON object: the judged cells become an array in their given
 * order, and the first error, where there is one, becomes an object with its working and the
 * marked span. The keys come out in the order of the assignments.
 */
#include "report/check_report.hpp"

#include "poly/numbers.hpp"

namespace gradijent {

namespace {

nlohmann::ordered_json NumberOrNull(const std::optional<float>& value) {
    // A default-built ordered_json is null, so a missing number keeps its key with null as the
    // value.
    return value ? nlohmann::ordered_json(NumberText(*value)) : nlohmann::ordered_json();
}

} // namespace

nlohmann::ordered_json CheckReportJson(const WorkingCheck& check) {
    nlohmann::ordered_json report;
    report["cells"] = nlohmann::ordered_json::array();
    for (const CellCheck& cell : check.cells) {
        nlohmann::ordered_json item;
        item["k"] = cell.k;
        item["column"] = CheckColumnName(cell.column);
        item["given"] = cell.given;
        item["expected"] = NumberOrNull(cell.expected);
        item["own"] = NumberOrNull(cell.own);
        item["verdict"] = VerdictName(cell.verdict);
        item["text"] = CellCheckLine(cell);
        report["cells"].push_back(std::move(item));
    }
    // The key is written without an error too; returning here also guards the dereference of
    // firstError below.
    if (!check.firstError) {
        report["firstError"] = nullptr;
        return report;
    }
    const FirstError& error = *check.firstError;
    nlohmann::ordered_json first;
    first["k"] = error.k;
    first["column"] = CheckColumnName(error.column);
    first["working"] = error.working.lines;
    first["mark"] = {{"line", error.working.line},
                     {"begin", error.working.begin},
                     {"length", error.working.length}};
    first["note"] = error.working.note;
    report["firstError"] = std::move(first);
    return report;
}

} // namespace gradijent
