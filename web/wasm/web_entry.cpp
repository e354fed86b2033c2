// The web edition's entry into the core: a solve, the typing filters and the stored
// tasks, each a C function taking and giving JSON text, called from the page's scripts.

#include "analysis/check/working_check.hpp"
#include "analysis/check/working_sheet.hpp"
#include "analysis/exercises/exercise_files.hpp"
#include "analysis/exercises/exercise_set.hpp"
#include "analysis/explain/ending_explanation.hpp"
#include "analysis/procedure/iteration_working.hpp"
#include "analysis/procedure/procedure_text.hpp"
#include "geometry/plot_scene.hpp"
#include "index_mend.hpp"
#include "plot_request.hpp"
#include "poly/numbers.hpp"
#include "report/check_report.hpp"
#include "report/exercise_report.hpp"
#include "report/json_report.hpp"
#include "solver/input_check.hpp"
#include "solver/solve.hpp"
#include "solver/solve_limits.hpp"
#include "storage/storage_result.hpp"
#include "storage/task_commands.hpp"
#include "storage/task_file.hpp"
#include "storage/task_index.hpp"
#include "storage/text_file.hpp"
#include "study_request.hpp"
#include "task_import.hpp"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using gradijent::StoredTask;
using Json = nlohmann::ordered_json;

// The page asks through this hook whether the user pressed "Prekini"; it also hears
// how far the run has got.
EM_JS(int, PageWantsCancel, (double iteration),
      { return Module.pollCancel ? Module.pollCancel(iteration) : 0; });

// The exercise worker hears how far a generation has got.
EM_JS(void, PageExerciseProgress, (int kept, double examined), {
    if (Module.exerciseProgress)
        Module.exerciseProgress(kept, examined);
});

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
    task.task.objective = Text(object, "objective");
    task.task.constraints = Lines(object, "constraints");
    task.task.x0 = Text(object, "x0");
    task.task.y0 = Text(object, "y0");
    task.task.accuracy = Text(object, "accuracy");
    task.task.constant = Text(object, "constant");
    return task;
}

Json JsonOf(const StoredTask& task) {
    Json object;
    object["name"] = task.name;
    object["objective"] = task.task.objective;
    object["constraints"] = task.task.constraints;
    object["x0"] = task.task.x0;
    object["y0"] = task.task.y0;
    object["accuracy"] = task.task.accuracy;
    object["constant"] = task.task.constant;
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
    if (op == "fileText") {
        // The text a stored file of the task holds, written by the desktop's own writer in
        // a directory of its own, so the store is not touched.
        const std::filesystem::path directory = "/share";
        std::filesystem::create_directories(directory);
        StoredTask shared = TaskOf(task);
        shared.name = "0";
        Json answer = ResultJson(gradijent::WriteNewTaskFile(shared, directory));
        const std::filesystem::path file = directory / gradijent::TaskFileName(shared.name);
        const auto lines = gradijent::ReadTextFileLines(file);
        answer["text"] = lines ? gradijent::JoinLines(*lines) : std::string();
        std::filesystem::remove(file);
        return answer;
    }
    if (op == "fromText") {
        const gradijent::StorageResult read =
            gradijent::TaskOfFileLines(gradijent::SplitLines(Text(request, "text")));
        Json answer = ResultJson(read);
        answer["task"] = JsonOf(read.task);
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

// A hand working checked against the run of the task, as gradijent-cli check judges it.
Json CheckRequest(const Json& request) {
    const gradijent::Task typed =
        gradijent::TaskOfStored(TaskOf(request), request.value("maximize", true));
    // The page checks again at every keystroke; the run of an unchanged task is kept.
    static gradijent::Task lastTask;
    static gradijent::Run lastRun;
    static bool solved = false;
    if (!solved || !(typed == lastTask)) {
        lastRun = gradijent::Solve(typed);
        lastTask = typed;
        solved = true;
    }
    Json answer;
    answer["rows"] =
        std::min(static_cast<long>(lastRun.history.rows.size()), gradijent::kTableRows);
    answer["refusal"] = nullptr;
    answer["error"] = nullptr;
    if (lastRun.history.rows.empty()) {
        answer["refusal"] = lastRun.ending.text;
        return answer;
    }
    const std::string tolerance = Text(request, "tolerance");
    const std::optional<double> limit =
        tolerance.empty() ? std::optional<double>(0.0) : gradijent::ReadTolerance(tolerance);
    answer["toleranceValid"] = limit.has_value();
    const gradijent::SheetReading reading = gradijent::ReadWorkingSheet(Text(request, "csv"));
    if (reading.error) {
        answer["error"] = {{"line", reading.error->line},
                           {"column", reading.error->column},
                           {"text", gradijent::SheetErrorText(*reading.error)}};
        return answer;
    }
    Json sheet = Json::array();
    for (const gradijent::SheetRow& row : reading.sheet.rows) {
        sheet.push_back({{"k", row.k}, {"cells", row.cells}});
    }
    answer["sheet"] = std::move(sheet);
    const gradijent::WorkingCheck check = gradijent::CheckWorking(
        lastRun, reading.sheet, gradijent::CheckOptions{limit.value_or(0.0)});
    Json report = gradijent::CheckReportJson(check);
    answer["cells"] = std::move(report["cells"]);
    answer["firstError"] = std::move(report["firstError"]);
    return answer;
}

long WholeField(const Json& object, const char* key, long otherwise) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<long>() : otherwise;
}

// A set from {"count", "seed" (a text: a JSON number cannot hold every seed), "minIterations",
// "maxIterations", "sense": "max" | "min" | "both", "kind"}: ExerciseSetJson, and when the
// set is complete its task files, index and summary as the desktop writes them, under
// "files" as [{"name", "text"}]; {"error": message} for a refused request.
Json ExercisesRequest(const Json& request) {
    gradijent::ExerciseRequest wanted;
    Json answer;
    const std::optional<std::uint64_t> seed = gradijent::ExerciseSeedOfText(Text(request, "seed"));
    const std::optional<gradijent::ExerciseKind> kind =
        gradijent::ExerciseKindOfWord(Text(request, "kind"));
    if (!seed) {
        answer["error"] = "Sjeme mora biti cijeli broj od 0 do 18446744073709551615.";
        return answer;
    }
    if (!kind) {
        answer["error"] = "Vrsta mora biti inside, boundary, penalty ili any.";
        return answer;
    }
    wanted.seed = *seed;
    wanted.kind = *kind;
    wanted.count = static_cast<int>(WholeField(request, "count", 0));
    wanted.minIterations = WholeField(request, "minIterations", 0);
    wanted.maxIterations = WholeField(request, "maxIterations", 0);
    const std::string sense = Text(request, "sense");
    wanted.sense = sense == "max"   ? gradijent::ExerciseSense::Max
                   : sense == "min" ? gradijent::ExerciseSense::Min
                                    : gradijent::ExerciseSense::Both;
    if (const auto problem = gradijent::ExerciseRequestProblem(wanted)) {
        answer["error"] = *problem;
        return answer;
    }
    gradijent::ExerciseProgress progress;
    progress.report = [](int kept, long examined) {
        PageExerciseProgress(kept, static_cast<double>(examined));
    };
    const gradijent::ExerciseSet set = gradijent::GenerateExerciseSet(wanted, progress);
    answer = gradijent::ExerciseSetJson(set);
    answer["files"] = Json::array();
    if (!set.Complete())
        return answer;

    // Written by the same commands as on the desktop, in a directory of this set's own,
    // and read back by name: listings of the module's file system can lose files.
    static int sets = 0;
    const std::string folder = "/vjezba-" + std::to_string(++sets);
    std::vector<std::string> names;
    for (const gradijent::Exercise& exercise : set.exercises) {
        names.push_back(gradijent::TaskFileName(exercise.name));
    }
    names.push_back(gradijent::kIndexFileName);
    names.push_back(gradijent::kExerciseSummaryFile);
    if (gradijent::ExerciseFolderProblem(folder, wanted.count) ||
        !gradijent::SaveExerciseTasks(set, folder).done ||
        !gradijent::WriteExerciseSummary(set, folder)) {
        answer["error"] = "Fajlove zadataka nije moguce napraviti.";
        return answer;
    }
    for (const std::string& name : names) {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string text = bytes.str();
        Json file;
        file["name"] = name;
        file["text"] = text;
        answer["files"].push_back(file);
        std::remove((folder + "/" + name).c_str());
    }
    return answer;
}

// The last run this module solved: the worker keeps it, so the page can ask for the
// working of any of its iterations without sending the history back and forth.
std::optional<gradijent::Run>& LastRun() {
    static std::optional<gradijent::Run> run;
    return run;
}

long NumberOr(const Json& object, const char* key, long otherwise) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? static_cast<long>(it->get<double>()) : otherwise;
}

// The working of iterations first..last of the last run: the lines of the desktop's
// working pane and of gradijent-cli solve --trace, the same as fields, and on request the
// whole procedure for handing in.
Json WorkingAnswer(const Json& request) {
    Json answer;
    const std::optional<gradijent::Run>& run = LastRun();
    if (!run) {
        answer["count"] = 0;
        answer["working"] = Json::array();
        return answer;
    }
    const gradijent::IterationHistory& history = run->history;
    const long count = gradijent::IterationCount(history);
    const long first = std::max(1L, NumberOr(request, "first", 1));
    const long last = std::min(count, NumberOr(request, "last", first));
    answer["count"] = count;
    Json working = Json::array();
    const Json trace = gradijent::TraceJson(history, first, last);
    for (long k = first; k <= last; ++k) {
        Json item;
        item["k"] = k;
        item["lines"] = gradijent::WorkingLines(gradijent::WorkingOfIteration(history, k), history);
        item["fields"] = trace[static_cast<std::size_t>(k - first)];
        working.push_back(std::move(item));
    }
    answer["working"] = std::move(working);
    if (request.value("procedure", false)) {
        answer["procedure"] =
            gradijent::ProcedureLines(gradijent::ProcedureTaskOf(*run), history, 1, count);
    }
    return answer;
}

// F (or any polynomial of the task) at a point of the plot, as the log writes numbers;
// null where the value leaves the range of Single.
Json ValueAnswer(const Json& request) {
    const std::optional<float> value = gradijent::ConstraintValueAt(
        Text(request, "expression"), static_cast<float>(request.value("x", 0.0)),
        static_cast<float>(request.value("y", 0.0)));
    Json answer;
    answer["value"] = value ? Json(gradijent::NumberText(*value)) : Json(nullptr);
    return answer;
}

} // namespace

extern "C" {

// solve(task) of the page: the fields as texts, like the command-line companion's
// options; the answer is its JSON report with the iteration history added.
EMSCRIPTEN_KEEPALIVE const char* gradijent_solve(const char* taskJson) {
    static std::string keep;
    const Json task = Parsed(taskJson);
    const gradijent::Task typed =
        gradijent::TaskOfStored(TaskOf(task), task.value("maximize", true));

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
    report["history"]["summary"] =
        gradijent::geometry::SolutionLine(run.history, run.ending.reason);
    std::ostringstream semicolons;
    gradijent::WriteHistoryCsv(run.history, semicolons, gradijent::kSemicolonCsv);
    report["history"]["csvSemicolon"] = semicolons.str();
    // The objective with every penalty the run appended, and for each row the length of
    // its prefix that the move from that row climbed: the landscape of "F sa kaznama" at a
    // chosen iteration, as the desktop's plot takes it. One text and a number per row keep
    // a long run's answer small.
    report["history"]["penalisedObjective"] =
        run.history.rows.empty()
            ? run.history.objectiveText
            : std::string(gradijent::ObjectiveAtRow(run.history, run.history.rows.size() - 1));
    Json lengths = Json::array();
    for (std::size_t row = 0; row < run.history.rows.size(); ++row) {
        lengths.push_back(gradijent::ObjectiveAtRow(run.history, row).size());
    }
    report["history"]["objectiveLengths"] = std::move(lengths);
    report["history"]["iterationCount"] = gradijent::IterationCount(run.history);
    LastRun() = run;
    return Answer(keep, report);
}

// The study of the penalty constant: the task solved once per K of a list; the request
// and the answer are described in study_request.hpp.
EMSCRIPTEN_KEEPALIVE const char* gradijent_study(const char* requestJson) {
    static std::string keep;
    gradijent::SolveOptions options;
    options.cancelRequested = [](long iteration) {
        return PageWantsCancel(static_cast<double>(iteration)) != 0;
    };
    return Answer(keep, gradijent::web::StudyAnswer(Parsed(requestJson), options));
}

// The working of the last solve's iterations: {"first", "last", "procedure"} ->
// {"count", "working": [{"k", "lines", "fields"}], "procedure": lines}.
EMSCRIPTEN_KEEPALIVE const char* gradijent_working(const char* requestJson) {
    static std::string keep;
    return Answer(keep, WorkingAnswer(Parsed(requestJson)));
}

// {"expression", "x", "y"} -> {"value": text or null}.
EMSCRIPTEN_KEEPALIVE const char* gradijent_value(const char* requestJson) {
    static std::string keep;
    return Answer(keep, ValueAnswer(Parsed(requestJson)));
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

// "Provjeri moj rad": {task fields, maximize, csv (a working file's text), tolerance}
// -> {rows (the table's rows: the run's points, at most kTableRows), refusal (the run's
// message when it has no point), error ({line, column, text} of a file that cannot be
// read), toleranceValid, sheet (the rows as read), cells, firstError (as gradijent-cli
// check --json)}.
EMSCRIPTEN_KEEPALIVE const char* gradijent_check(const char* requestJson) {
    static std::string keep;
    return Answer(keep, CheckRequest(Parsed(requestJson)));
}

// A set of exercises for the page's dialog; see ExercisesRequest. Runs in its own worker,
// which the page ends to stop a generation.
EMSCRIPTEN_KEEPALIVE const char* gradijent_exercises(const char* requestJson) {
    static std::string keep;
    return Answer(keep, ExercisesRequest(Parsed(requestJson)));
}

} // extern "C"
