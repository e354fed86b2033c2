#include "request_json.hpp"

#include "report/json_report.hpp"

#include <exception>

namespace gradijent::web {

Json Parsed(const char* text) {
    Json parsed = Json::parse(text, nullptr, false);
    return parsed.is_object() ? parsed : Json::object();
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
