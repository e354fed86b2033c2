// The web edition's entry into the core: a solve, the typing filters and the stored
// tasks, each a C function taking and giving JSON text, called from the page's scripts.

#include "plot_grid.hpp"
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

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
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

// A task file brought in from elsewhere (the page puts its bytes at path) is kept byte
// for byte under the name its file name gives, after the checks a save makes.
gradijent::StorageResult ImportTaskFile(const std::string& fileName, const std::string& path) {
    using gradijent::StorageMessage;
    using gradijent::StorageResult;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string name = gradijent::TaskNameOfIndexLine(fileName);
    if (name.empty()) {
        return StorageResult::Refused(StorageMessage::TaskBroken);
    }
    if (!gradijent::IsSafeTaskName(name)) {
        return StorageResult::Refused(StorageMessage::UnsafeName);
    }
    if (!gradijent::TaskOfFileLines(gradijent::SplitLines(bytes)).done) {
        return StorageResult::Refused(StorageMessage::TaskBroken);
    }
    // The check for a taken name and the writes happen under the one storage lock.
    const gradijent::StorageLock lock(".");
    std::vector<std::string> index;
    if (gradijent::IndexFileExists()) {
        auto read = gradijent::ReadIndexFile();
        if (!read) {
            return StorageResult::Refused(StorageMessage::IndexUnreadable);
        }
        index = std::move(*read);
    }
    const std::string stored = gradijent::TaskFileName(name);
    if (std::find(index.begin(), index.end(), stored) != index.end()) {
        return StorageResult::Refused(StorageMessage::NameTaken);
    }
    if (!gradijent::WriteFileAtomically(stored, bytes)) {
        return StorageResult::Refused(StorageMessage::CannotWrite, stored);
    }
    index.push_back(stored);
    gradijent::StorageResult written = gradijent::WriteIndexFile(index);
    written.task.name = name;
    return written;
}

Json StorageRequest(const Json& request) {
    const std::string op = Text(request, "op");
    const Json task = request.value("task", Json::object());
    if (op == "save") {
        return ResultJson(gradijent::SaveNewTask(TaskOf(task)));
    }
    if (op == "list") {
        const gradijent::TaskList list = gradijent::ReadTaskList();
        Json answer;
        answer["names"] = list.names;
        answer["message"] = gradijent::StorageMessageText(list.message);
        return answer;
    }
    if (op == "load") {
        const gradijent::StorageResult loaded = gradijent::LoadChosenTask(Text(request, "name"));
        Json answer = ResultJson(loaded);
        answer["task"] = JsonOf(loaded.task);
        return answer;
    }
    if (op == "change") {
        return ResultJson(gradijent::ChangeChosenTask(Text(request, "name"), TaskOf(task)));
    }
    if (op == "delete") {
        return ResultJson(
            gradijent::DeleteChosenTask(request.value("chosen", false), Text(request, "name")));
    }
    if (op == "import") {
        return ResultJson(ImportTaskFile(Text(request, "fileName"), Text(request, "path")));
    }
    if (op == "fileName") {
        Json answer;
        answer["fileName"] = gradijent::TaskFileName(Text(request, "name"));
        return answer;
    }
    Json answer;
    answer["message"] = "unknown op " + op;
    answer["error"] = true;
    return answer;
}

// A grid of values for the page's contour lines and regions; no value is null.
Json GridJson(const std::vector<double>& grid) {
    Json values = Json::array();
    for (const double v : grid) {
        values.push_back(std::isfinite(v) ? Json(v) : Json(nullptr));
    }
    return values;
}

Json PlotRequest(const Json& request) {
    std::vector<std::pair<double, double>> path;
    if (const auto it = request.find("path"); it != request.end() && it->is_array()) {
        for (const Json& point : *it) {
            if (point.is_array() && point.size() == 2 && point[0].is_number() &&
                point[1].is_number()) {
                path.emplace_back(point[0].get<double>(), point[1].get<double>());
            }
        }
    }
    const double width = std::max(1.0, request.value("width", 400.0));
    const double height = std::max(1.0, request.value("height", 300.0));
    const int columns = std::clamp(request.value("columns", 100), 2, 400);
    const int rows = std::clamp(request.value("rows", 75), 2, 400);
    const gradijent::web::Region region = gradijent::web::RegionForPath(path, width, height);

    Json answer;
    answer["region"] = {
        {"xMin", region.xMin}, {"xMax", region.xMax}, {"yMin", region.yMin}, {"yMax", region.yMax}};
    answer["columns"] = columns;
    answer["rows"] = rows;
    const std::vector<double> objective =
        gradijent::web::SampleText(Text(request, "objective"), region, columns, rows);
    answer["objective"] = GridJson(objective);
    Json constraints = Json::array();
    for (const std::string& g : Lines(request, "constraints")) {
        constraints.push_back(g == "N"
                                  ? Json(nullptr)
                                  : GridJson(gradijent::web::SampleText(g, region, columns, rows)));
    }
    answer["constraints"] = constraints;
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
    report["history"]["summary"] = gradijent::web::SummaryLine(run.history, run.ending.reason);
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

// The plot of a run: the region around its path fitted to the pixel area, and the
// objective and every constraint g sampled on a grid over it, evaluated as the solver
// evaluates them. {"objective", "constraints": [g or "N"], "path": [[x, y]], "width",
// "height", "columns", "rows"}.
EMSCRIPTEN_KEEPALIVE const char* gradijent_plot(const char* requestJson) {
    static std::string keep;
    return Answer(keep, PlotRequest(Parsed(requestJson)));
}

// The stored tasks, as files of the module's current directory that the page mirrors
// to the browser's storage: {"op": "save" | "list" | "load" | "change" | "delete" |
// "import" | "fileName", ...}.
EMSCRIPTEN_KEEPALIVE const char* gradijent_storage(const char* requestJson) {
    static std::string keep;
    return Answer(keep, StorageRequest(Parsed(requestJson)));
}

} // extern "C"
