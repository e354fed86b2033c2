/*
 * Imports a whole set of task files into the storage of the current directory. Everything is first
 * checked in memory: that the set is complete, that its names and contents are valid, that no task
 * comes twice and that stored tasks may be replaced. A refusal up to that point has changed
 * nothing in storage. Only then are the task files written, one by one, and the index after them.
 * The answer names the tasks and the files written, or has empty lists when the import is not
 * done.
 */
#include "set_import.hpp"

#include "poly/numbers.hpp"
#include "storage/task_file.hpp"
#include "storage/task_index.hpp"
#include "storage/text_file.hpp"
#include "task_import.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace gradijent::web {

namespace {

Json SetRefused(const std::string& message, bool error = false) {
    Json answer;
    answer["done"] = false;
    answer["message"] = message;
    answer["error"] = error;
    answer["names"] = Json::array();
    answer["files"] = Json::array();
    return answer;
}

bool HasEnding(const std::string& text, const std::string& end) {
    // The size is tested first because the subtraction would wrap round for a text shorter than
    // the ending. Case counts: "a.TXT" does not end in ".txt".
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

Json SetImportAnswer(const Json& request) {
    std::map<std::string, std::string> given; // file name -> text
    std::vector<std::string> order;
    const auto files = request.find("files");
    if (files != request.end() && files->is_array()) {
        for (const Json& file : *files) {
            const std::string name = JsonText(file, "name");
            // Of several files with the same name the first is kept, and order holds each name
            // once.
            if (given.emplace(name, JsonText(file, "text")).second) {
                order.push_back(name);
            }
        }
    }
    // The set's tasks: (name, file name it came from).
    std::vector<std::pair<std::string, std::string>> tasks;
    const auto index = given.find(kIndexFileName);
    // With an index in the set, its lines alone decide which tasks are imported and in what order;
    // other files sent along are ignored.
    if (index != given.end()) {
        for (const std::string& line : SplitLines(index->second)) {
            if (Trim(line).empty()) {
                continue;
            }
            const std::string name = TaskNameOfIndexLine(line);
            // The line is looked up exactly as written, so it must match a file name to the
            // character. One line without its file refuses the whole set.
            if (!given.contains(line) || name.empty()) {
                return SetRefused("Skup nije potpun: nema fajla " + line + ".");
            }
            tasks.emplace_back(name, line);
        }
    } else {
        // Without an index the tasks come in file name order, and files with another ending are
        // passed over.
        std::sort(order.begin(), order.end());
        for (const std::string& fileName : order) {
            if (HasEnding(fileName, ".txt")) {
                tasks.emplace_back(ImportedTaskName(fileName, SplitLines(given[fileName])),
                                   fileName);
            }
        }
    }
    if (tasks.empty()) {
        return SetRefused("Medju izabranim fajlovima nema zadataka.");
    }
    std::vector<StoredTask> read;
    for (const auto& task : tasks) {
        if (task.first.empty() || !IsSafeTaskName(task.first)) {
            return SetRefused(std::string(kMessageImportNoName) + "\rFajl: " + task.second);
        }
        StorageResult result = TaskOfFileLines(SplitLines(given[task.second]));
        if (!result.done) {
            return SetRefused("Fajl " + task.second +
                              " nije zadatak ovog programa.\rSkup nije uvezen.");
        }
        // The name from the index or the file name is the one the task is stored under, whatever
        // the parsed result held.
        result.task.name = task.first;
        // Two entries can lead to one task name, for instance an index line that is repeated, and
        // the second would overwrite the first.
        for (const StoredTask& earlier : read) {
            if (earlier.name == task.first) {
                return SetRefused("Zadatak " + task.first +
                                  " je dva puta u skupu.\rSkup nije uvezen.");
            }
        }
        read.push_back(result.task);
    }
    const TaskList stored = ReadTaskList();
    // Having no stored tasks yet is no obstacle: the set then simply becomes the first.
    if (stored.message != StorageMessage::None && stored.message != StorageMessage::NoStoredTasks) {
        return SetRefused(StorageMessageText(stored.message), true);
    }
    std::vector<std::string> existing;
    for (const StoredTask& task : read) {
        if (std::find(stored.names.begin(), stored.names.end(), task.name) != stored.names.end()) {
            existing.push_back(task.name);
        }
    }
    // Tasks that are already stored need "replace": true. Without it the answer has an empty
    // message and lists the clashing names under "existing".
    if (!existing.empty() && !request.value("replace", false)) {
        Json answer = SetRefused("");
        answer["existing"] = existing;
        return answer;
    }
    // Replaced whole: the earlier files go, their index lines move to the set's place at
    // the end, every other line stays as it is.
    std::vector<std::string> lines = ReadIndexFile().value_or(std::vector<std::string>{});
    Json answer;
    answer["names"] = Json::array();
    answer["files"] = Json::array();
    for (const StoredTask& task : read) {
        const std::string fileName = TaskFileName(task.name);
        // Old lines are matched by task name and dropped before the new one is added, so the task
        // ends up with a single line.
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [&](const std::string& line) {
                                       return TaskNameOfIndexLine(line) == task.name;
                                   }),
                    lines.end());
        // Takes the error in place of an exception and is not looked at, since a new task has no
        // earlier file to remove.
        std::error_code error;
        std::filesystem::remove(fileName, error);
        const StorageResult written = WriteNewTaskFile(task);
        if (!written.done) {
            // The page keeps none of the command's files when it is not done.
            return SetRefused(written.Text(), written.IsWriteError());
        }
        lines.push_back(fileName);
        answer["names"].push_back(task.name);
        answer["files"].push_back(fileName);
    }
    // Written after all the task files, so it does not list a file whose writing failed.
    const StorageResult indexWritten = WriteIndexFile(lines);
    if (!indexWritten.done) {
        return SetRefused(indexWritten.Text(), indexWritten.IsWriteError());
    }
    // The index has changed too, so it counts among the written files, though not among the task
    // names.
    answer["files"].push_back(kIndexFileName);
    answer["done"] = true;
    answer["message"] = "";
    answer["error"] = false;
    return answer;
}

} // namespace gradijent::web
