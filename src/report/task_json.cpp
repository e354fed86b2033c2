#include "report/task_json.hpp"

#include <string>
#include <vector>

namespace gradijent {

namespace {

using Json = nlohmann::ordered_json;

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

} // namespace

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
    task.objective = Text(object, "objective");
    task.constraints = Lines(object, "constraints");
    task.x0 = Text(object, "x0");
    task.y0 = Text(object, "y0");
    task.accuracy = Text(object, "accuracy");
    task.constant = Text(object, "constant");
    const auto maximize = object.find("maximize");
    task.maximize = maximize == object.end() || !maximize->is_boolean() || maximize->get<bool>();
    return task;
}

StoredTask StoredTaskOfJson(const Json& object) {
    StoredTask stored{Text(object, "name"), TaskOfStored({"", TaskOfJson(object)}, true)};
    const auto maximize = object.find("maximize");
    if (maximize != object.end() && maximize->is_boolean()) {
        stored.maximize = maximize->get<bool>();
    }
    return stored;
}

} // namespace gradijent
