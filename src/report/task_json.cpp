/*
 * Carries tasks to JSON and back. Both writers share WriteTaskTexts, so the keys and their order
 * agree; the readers go through JsonText and JsonLines, which give empty values instead of failing
 * on a missing or wrongly typed key.
 */
#include "report/task_json.hpp"

#include <string>
#include <vector>

namespace gradijent {

using Json = nlohmann::ordered_json;

std::string JsonText(const Json& object, const char* key) {
    const auto it = object.find(key);
    // The type is tested before get, which would throw on a non-text. On a value that is no
    // object, find gives end(), so that reads as "" too.
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::vector<std::string> JsonLines(const Json& object, const char* key) {
    std::vector<std::string> lines;
    const auto it = object.find(key);
    if (it != object.end() && it->is_array()) {
        for (const Json& line : *it) {
            // A non-text item keeps its place, so later constraints do not move up: ["a", 5, "b"]
            // reads as "a", "", "b".
            lines.push_back(line.is_string() ? line.get<std::string>() : std::string());
        }
    }
    return lines;
}

void WriteTaskTexts(const Task& task, Json& into) {
    into["objective"] = task.objective;
    into["constraints"] = task.constraints;
    into["x0"] = task.x0;
    into["y0"] = task.y0;
    into["accuracy"] = task.accuracy;
    into["constant"] = task.constant;
}

Json TaskJson(const Task& task) {
    Json object;
    WriteTaskTexts(task, object);
    object["maximize"] = task.maximize;
    return object;
}

Json StoredTaskJson(const StoredTask& task) {
    Json object;
    object["name"] = task.name;
    WriteTaskTexts(task.task, object);
    if (task.maximize) {
        object["maximize"] = *task.maximize;
    }
    return object;
}

Task TaskOfJson(const Json& object) {
    Task task;
    task.objective = JsonText(object, "objective");
    task.constraints = JsonLines(object, "constraints");
    task.x0 = JsonText(object, "x0");
    task.y0 = JsonText(object, "y0");
    task.accuracy = JsonText(object, "accuracy");
    task.constant = JsonText(object, "constant");
    const auto maximize = object.find("maximize");
    // Only a real false turns this off: a missing key, 0 or the text "false" all give true.
    task.maximize = maximize == object.end() || !maximize->is_boolean() || maximize->get<bool>();
    return task;
}

StoredTask StoredTaskOfJson(const Json& object) {
    StoredTask stored{JsonText(object, "name"), TaskOfStored({"", TaskOfJson(object)}, true)};
    // TaskOfJson has already turned a missing sense into true, so the object is asked again here
    // to tell "not given" from "given as true".
    const auto maximize = object.find("maximize");
    if (maximize != object.end() && maximize->is_boolean()) {
        stored.maximize = maximize->get<bool>();
    }
    return stored;
}

} // namespace gradijent
