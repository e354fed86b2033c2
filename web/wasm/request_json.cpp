#include "request_json.hpp"

#include "report/json_report.hpp"

#include <exception>

namespace gradijent::web {

std::string Text(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::vector<std::string> Lines(const Json& object, const char* key) {
    std::vector<std::string> lines;
    const auto it = object.find(key);
    if (it != object.end() && it->is_array()) {
        for (const Json& line : *it) {
            lines.push_back(line.is_string() ? line.get<std::string>() : std::string());
        }
    }
    return lines;
}

Json Parsed(const char* text) {
    Json parsed = Json::parse(text, nullptr, false);
    return parsed.is_object() ? parsed : Json::object();
}

StoredTask TaskOf(const Json& object) {
    StoredTask task;
    task.name = Text(object, "name");
    task.objective = Text(object, "objective");
    task.constraintLines = Lines(object, "constraints");
    task.startX = Text(object, "x0");
    task.startY = Text(object, "y0");
    task.accuracy = Text(object, "accuracy");
    task.constant = Text(object, "constant");
    return task;
}

Json JsonOf(const StoredTask& task) {
    Json object;
    object["name"] = task.name;
    object["objective"] = task.objective;
    object["constraints"] = task.constraintLines;
    object["x0"] = task.startX;
    object["y0"] = task.startY;
    object["accuracy"] = task.accuracy;
    object["constant"] = task.constant;
    return object;
}

namespace {

// One text for every export: the module runs one call at a time, and the page copies the
// answer before its next call.
std::string& AnswerText() {
    static std::string text;
    return text;
}

} // namespace

const char* Reply(const std::function<Json()>& answer) {
    std::string& text = AnswerText();
    // An exception that left an export would reject the worker's handler without an
    // answer, and the page's job would wait forever.
    try {
        text = JsonReportText(answer());
    } catch (const std::exception& fault) {
        text = JsonReportText(Json{{"failure", fault.what()}});
    } catch (...) {
        text = JsonReportText(Json{{"failure", "Nepoznata greska."}});
    }
    return text.c_str();
}

const char* TextReply(const std::function<std::string()>& answer) {
    std::string& text = AnswerText();
    try {
        text = answer();
    } catch (...) {
        text.clear();
    }
    return text.c_str();
}

int NumberReply(const std::function<int()>& answer, int otherwise) {
    try {
        return answer();
    } catch (...) {
        return otherwise;
    }
}

} // namespace gradijent::web
