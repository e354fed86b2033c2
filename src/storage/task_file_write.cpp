#include "poly/trim.hpp"
#include "storage/safe_task_name.hpp"
#include "storage/storage_error.hpp"
#include "storage/task_file.hpp"
#include "storage/task_file_keys.hpp"
#include "storage/task_file_name.hpp"
#include "storage/text_file.hpp"

namespace gradijent {

namespace {

// The lines of a task file from values that are already in their final form.
std::vector<std::string> TaskFileLines(const std::string& name, const StoredTask& values,
                                       const std::vector<std::string>& constraintLines) {
    std::vector<std::string> lines{kKeyName, name, kKeyObjective, values.objective,
                                   kKeyConstraints};
    lines.insert(lines.end(), constraintLines.begin(), constraintLines.end());
    for (const auto& line :
         {std::string(kKeyStartX), values.startX, std::string(kKeyStartY), values.startY,
          std::string(kKeyAccuracy), values.accuracy, std::string(kKeyConstant), values.constant}) {
        lines.push_back(line);
    }
    return lines;
}

void WriteTaskLines(const std::string& name, const std::vector<std::string>& lines) {
    const std::string fileName = TaskFileName(name);
    // A name that could leave the current directory is refused here too, whoever calls.
    if (!IsSafeTaskName(name)) {
        throw StorageError(CannotWriteMessage(fileName));
    }
    WriteTextFileLines(fileName, lines);
}

} // namespace

void WriteNewTaskFile(const StoredTask& task) {
    StoredTask trimmed;
    trimmed.objective = Trim(task.objective);
    trimmed.startX = Trim(task.startX);
    trimmed.startY = Trim(task.startY);
    trimmed.accuracy = Trim(task.accuracy);
    trimmed.constant = Trim(task.constant);
    std::vector<std::string> constraints;
    constraints.reserve(task.constraintLines.size());
    for (const std::string& line : task.constraintLines) {
        constraints.push_back(Trim(line));
    }
    WriteTaskLines(task.name, TaskFileLines(Trim(task.name), trimmed, constraints));
}

void WriteChangedTaskFile(const std::string& name, const StoredTask& task) {
    // Emptiness is judged before trimming, so a line of blanks stays as an empty line.
    std::vector<std::string> constraints;
    for (const std::string& line : task.constraintLines) {
        if (!line.empty()) {
            constraints.push_back(Trim(line));
        }
    }
    WriteTaskLines(name, TaskFileLines(name, task, constraints));
}

} // namespace gradijent
