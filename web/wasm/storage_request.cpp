#include "storage_request.hpp"

#include "index_mend.hpp"
#include "report/task_json.hpp"
#include "set_import.hpp"
#include "storage/storage_result.hpp"
#include "storage/task_commands.hpp"
#include "storage/task_file.hpp"
#include "storage/task_index.hpp"
#include "storage/text_file.hpp"
#include "task_import.hpp"

#include <filesystem>
#include <string>

namespace gradijent::web {

namespace {

// What the page shows of a storage command: the message ("" for none), and whether it
// belongs in an error box, as a file that could not be written does in the desktop app.
Json ResultJson(const StorageResult& result) {
    Json answer;
    answer["message"] = result.Text();
    answer["error"] = result.IsWriteError();
    answer["done"] = result.done;
    return answer;
}

// The page keeps its own copy of the store and takes back exactly the files a command
// names, never what a listing of the directory shows: those of the named task (a name
// that could leave the directory names none) and, when it says so, the index.
Json ResultJson(const StorageResult& result, const std::string& name, bool index) {
    Json answer = ResultJson(result);
    answer["files"] = Json::array();
    if (!name.empty() && IsSafeTaskName(name)) {
        answer["files"].push_back(TaskFileName(name));
    }
    if (index) {
        answer["files"].push_back(kIndexFileName);
    }
    return answer;
}

Json ImportJson(const ImportResult& result) {
    Json answer;
    answer["message"] = result.message;
    answer["error"] = result.error;
    answer["done"] = result.done;
    answer["name"] = result.name;
    answer["files"] = result.files;
    return answer;
}

} // namespace

Json StorageAnswer(const Json& request) {
    const std::string op = JsonText(request, "op");
    const Json task = request.value("task", Json::object());
    const std::string name = JsonText(request, "name");
    if (op == "save") {
        return ResultJson(SaveNewTask(StoredTaskOfJson(task)), JsonText(task, "name"), true);
    }
    if (op == "list") {
        const TaskList list = ReadTaskList();
        Json answer;
        answer["names"] = list.names;
        // The chooser shows each task's sense beside its name: "max", "min", or "" for a
        // file that holds none (or cannot be read).
        Json senses = Json::array();
        for (const std::string& listed : list.names) {
            const StorageResult read = ReadTaskFile(listed);
            senses.push_back(!read.done || !read.task.maximize ? ""
                             : *read.task.maximize             ? "max"
                                                               : "min");
        }
        answer["senses"] = std::move(senses);
        answer["message"] = StorageMessageText(list.message);
        return answer;
    }
    if (op == "load") {
        const StorageResult loaded = LoadChosenTask(name);
        Json answer = ResultJson(loaded);
        answer["task"] = StoredTaskJson(loaded.task);
        return answer;
    }
    if (op == "change") {
        return ResultJson(ChangeChosenTask(name, StoredTaskOfJson(task)), name, false);
    }
    if (op == "delete") {
        return ResultJson(DeleteChosenTask(request.value("chosen", false), name), name, true);
    }
    if (op == "import") {
        return ImportJson(ImportTaskFile(JsonText(request, "fileName"), JsonText(request, "path")));
    }
    if (op == "importSet") {
        return SetImportAnswer(request);
    }
    if (op == "mend") {
        return ResultJson(MendIndex(JsonLines(request, "files")), "", true);
    }
    if (op == "fileName") {
        Json answer;
        answer["fileName"] = TaskFileName(name);
        return answer;
    }
    if (op == "fileText") {
        // The text a stored file of the task holds, written by the desktop's own writer in
        // a directory of its own, so the store is not touched.
        const std::filesystem::path directory = "/share";
        std::filesystem::create_directories(directory);
        StoredTask shared = StoredTaskOfJson(task);
        shared.name = "0";
        Json answer = ResultJson(WriteNewTaskFile(shared, directory));
        const std::filesystem::path file = directory / TaskFileName(shared.name);
        const auto lines = ReadTextFileLines(file);
        answer["text"] = lines ? JoinLines(*lines) : std::string();
        std::filesystem::remove(file);
        return answer;
    }
    if (op == "fromText") {
        const StorageResult read = TaskOfFileLines(SplitLines(JsonText(request, "text")));
        Json answer = ResultJson(read);
        answer["task"] = StoredTaskJson(read.task);
        return answer;
    }
    if (op == "maxFileBytes") {
        Json answer;
        answer["maxFileBytes"] = kMaxStoredFileBytes;
        return answer;
    }
    Json answer;
    answer["message"] = "unknown op " + op;
    answer["error"] = true;
    return answer;
}

} // namespace gradijent::web
