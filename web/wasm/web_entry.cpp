// The web edition's entry into the core: a solve, the typing filters and the stored
// tasks, each a C function taking and giving JSON text, called from the page's scripts.

#include "geometry/plot_scene.hpp"
#include "index_mend.hpp"
#include "plot_request.hpp"
#include "report/json_report.hpp"
#include "solver/ending_explanation.hpp"
#include "solver/input_check.hpp"
#include "solver/solve_limits.hpp"
#include "solver/solve.hpp"
#include "storage/storage_result.hpp"
#include "storage/task_commands.hpp"
#include "storage/task_file.hpp"
#include "storage/task_index.hpp"
#include "storage/text_file.hpp"
#include "task_import.hpp"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using gradijent::StoredTask;
using Json = nlohmann::ordered_json;

// The page asks through this hook whether the user pressed "Prekini"; it also hears
// how far the run has got.
EM_JS(int, PageWantsCancel, (double iteration),
      { return Module.pollCancel ? Module.pollCancel(iteration) : 0; });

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

// The answer stays valid until the next call of the same function.
const char* Answer(std::string& keep, const Json& answer) {
    keep = gradijent::JsonReportText(answer);
    return keep.c_str();
}

Json Parsed(const char* text) {
    Json parsed = Json::parse(text, nullptr, false);
    return parsed.is_object() ? parsed : Json::object();
}

const gradijent::KeyRule* RuleOfField(int field) {
    switch (field) {
    case 1:
        return &gradijent::kObjectiveKeys;
    case 2:
        return &gradijent::kConstraintKeys;
    case 3:
    case 4:
        return &gradijent::kStartPointKeys;
    case 5:
        return &gradijent::kAccuracyKeys;
    case 6:
        return &gradijent::kConstantKeys;
    default:
        return nullptr;
    }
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

// What the page shows of a storage command: the message ("" for none), and whether it
// belongs in an error box, as a file that could not be written does in the desktop app.
Json ResultJson(const gradijent::StorageResult& result) {
    Json answer;
    answer["message"] = result.Text();
    answer["error"] = result.IsWriteError();
    answer["done"] = result.done;
    return answer;
}

// The page keeps its own copy of the store and takes back exactly the files a command
// names, never what a listing of the directory shows: those of the named task (a name
// that could leave the directory names none) and, when it says so, the index.
Json ResultJson(const gradijent::StorageResult& result, const std::string& name, bool index) {
    Json answer = ResultJson(result);
    answer["files"] = Json::array();
    if (!name.empty() && gradijent::IsSafeTaskName(name)) {
        answer["files"].push_back(gradijent::TaskFileName(name));
    }
    if (index) {
        answer["files"].push_back(gradijent::kIndexFileName);
    }
    return answer;
}

Json ImportJson(const gradijent::web::ImportResult& result) {
    Json answer;
    answer["message"] = result.message;
    answer["error"] = result.error;
    answer["done"] = result.done;
    answer["name"] = result.name;
    answer["files"] = result.files;
    return answer;
}

Json StorageRequest(const Json& request) {
    const std::string op = Text(request, "op");
    const Json task = request.value("task", Json::object());
    const std::string name = Text(request, "name");
    if (op == "save") {
        return ResultJson(gradijent::SaveNewTask(TaskOf(task)), Text(task, "name"), true);
    }
    if (op == "list") {
        const gradijent::TaskList list = gradijent::ReadTaskList();
        Json answer;
        answer["names"] = list.names;
        answer["message"] = gradijent::StorageMessageText(list.message);
        return answer;
    }
    if (op == "load") {
        const gradijent::StorageResult loaded = gradijent::LoadChosenTask(name);
        Json answer = ResultJson(loaded);
        answer["task"] = JsonOf(loaded.task);
        return answer;
    }
    if (op == "change") {
        return ResultJson(gradijent::ChangeChosenTask(name, TaskOf(task)), name, false);
    }
    if (op == "delete") {
        return ResultJson(gradijent::DeleteChosenTask(request.value("chosen", false), name), name,
                          true);
    }
    if (op == "import") {
        return ImportJson(
            gradijent::web::ImportTaskFile(Text(request, "fileName"), Text(request, "path")));
    }
    if (op == "mend") {
        return ResultJson(gradijent::web::MendIndex(Lines(request, "files")), "", true);
    }
    if (op == "fileName") {
        Json answer;
        answer["fileName"] = gradijent::TaskFileName(name);
        return answer;
    }
    if (op == "maxFileBytes") {
        Json answer;
        answer["maxFileBytes"] = gradijent::kMaxStoredFileBytes;
        return answer;
    }
    Json answer;
    answer["message"] = "unknown op " + op;
    answer["error"] = true;
    return answer;
}

} // namespace

extern "C" {

// solve(task) of the page: the fields as texts, like the command-line companion's
// options; the answer is its JSON report with the iteration history added.
EMSCRIPTEN_KEEPALIVE const char* gradijent_solve(const char* taskJson) {
    static std::string keep;
    const Json task = Parsed(taskJson);
    const gradijent::Task typed = gradijent::TaskOfStored(TaskOf(task), task.value("maximize", true));

    gradijent::SolveOptions options;
    const auto bound = task.find("maxIterations");
    if (bound != task.end() && bound->is_number() && bound->get<double>() >= 1) {
        options.maxIterations = static_cast<long>(std::min(bound->get<double>(), 2.0e9));
    }
    options.cancelRequested = [](long iteration) {
        return PageWantsCancel(static_cast<double>(iteration)) != 0;
    };
    const gradijent::Run run = gradijent::Solve(typed, options);
    const gradijent::EndingReport ending = gradijent::ReportEnding(run);
    Json report = gradijent::JsonReport(run, ending);
    report["history"] = gradijent::HistoryJson(run.history);
    report["history"]["summary"] = gradijent::geometry::SolutionLine(run.history, run.ending.reason);
    return Answer(keep, report);
}

// The bounds the core keeps, for the page to show and to pass back: {"maxIterations",
// "maxTerms", "maxObjectiveTerms", "maxConstraintTerms", "maxFileBytes"}.
EMSCRIPTEN_KEEPALIVE const char* gradijent_limits() {
    static std::string keep;
    Json limits;
    limits["maxIterations"] = gradijent::kDefaultMaxIterations;
    limits["maxTerms"] = gradijent::kDefaultMaxTerms;
    limits["maxObjectiveTerms"] = gradijent::kMaxObjectiveTerms;
    limits["maxConstraintTerms"] = gradijent::kMaxConstraintTerms;
    limits["maxFileBytes"] = gradijent::kMaxStoredFileBytes;
    return Answer(keep, limits);
}

// 1 when the field lets the typed character through (3 and 4 are X0 and Y0).
EMSCRIPTEN_KEEPALIVE int gradijent_key_permits(int field, int character) {
    const gradijent::KeyRule* rule = RuleOfField(field);
    return rule != nullptr && gradijent::KeyRulePermits(*rule, static_cast<char32_t>(character));
}

// The message that answers a refused character in the field.
EMSCRIPTEN_KEEPALIVE const char* gradijent_key_message(int field) {
    static std::string keep;
    const gradijent::KeyRule* rule = RuleOfField(field);
    keep = rule != nullptr ? std::string(rule->message) : std::string();
    return keep.c_str();
}

// The plot of a run, from the plot geometry the desktop paints with; the request and
// the answer are described in plot_request.hpp.
EMSCRIPTEN_KEEPALIVE const char* gradijent_plot(const char* requestJson) {
    static std::string keep;
    return Answer(keep, gradijent::web::PlotAnswer(Parsed(requestJson)));
}

// The stored tasks, as files of the module's current directory that the page fills from
// the browser's storage: {"op": "save" | "list" | "load" | "change" | "delete" | "import" |
// "mend" | "fileName" | "maxFileBytes", ...}. A writing command's answer names under "files"
// the stored files the page is to take back.
EMSCRIPTEN_KEEPALIVE const char* gradijent_storage(const char* requestJson) {
    static std::string keep;
    return Answer(keep, StorageRequest(Parsed(requestJson)));
}

} // extern "C"
