/*
 * Loads a stored task by name or path: the file becomes lines, and the values are taken by their
 * place before and after the start X key. Only that key's text is compared; the other key lines
 * are skipped unchecked.
 */
#include "storage/safe_task_name.hpp"
#include "storage/task_file.hpp"
#include "storage/task_file_keys.hpp"
#include "storage/task_file_name.hpp"
#include "storage/text_file.hpp"

#include <algorithm>

namespace gradijent {

namespace {
// Zero-based places of the lines that the reader takes.
constexpr std::size_t kObjectiveLine = 3;
constexpr std::size_t kFirstConstraintLine = 5;
// The start X key is followed by start X, "poctacy", start Y, "tacnost", the accuracy,
// "konstanta" and the constant.
constexpr std::size_t kLinesAfterStartXKey = 7;
} // namespace

TaskFileResult TaskOfFileLines(const std::vector<std::string>& lines) {
    TaskFileResult result;
    result.status = TaskFileStatus::NotReadable;
    if (lines.size() <= kFirstConstraintLine) {
        return result;
    }
    const auto first = lines.begin() + kFirstConstraintLine;
    // A constraint line equal to the key would end the constraints early, since the first match
    // wins.
    const auto startXKey = std::find(first, lines.end(), kKeyStartX);
    // The distance counts the key itself, so it must be at least 8 for startXKey[7] to exist: a
    // key with six lines after it gives 7 and is refused.
    if (startXKey == lines.end() ||
        static_cast<std::size_t>(lines.end() - startXKey) <= kLinesAfterStartXKey) {
        return result;
    }
    StoredTask& task = result.task;
    task.objective = lines[kObjectiveLine];
    task.constraintLines.assign(first, startXKey);
    task.startX = startXKey[1];
    task.startY = startXKey[3];
    task.accuracy = startXKey[5];
    task.constant = startXKey[7];
    result.status = TaskFileStatus::Read;
    return result;
}

TaskFileResult ReadTaskFileAt(const std::filesystem::path& path) {
    const auto lines = ReadTextFileLines(path);
    if (!lines) {
        return {};
    }
    return TaskOfFileLines(*lines);
}

TaskFileResult ReadTaskFile(const std::string& name) {
    if (!IsSafeTaskName(name)) {
        return {};
    }
    TaskFileResult result = ReadTaskFileAt(TaskFileName(name));
    // The file's own name line is not consulted.
    if (result.status == TaskFileStatus::Read) {
        result.task.name = name;
    }
    return result;
}

} // namespace gradijent
