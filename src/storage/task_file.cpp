#include "storage/task_file.hpp"

#include "poly/numbers.hpp"
#include "storage/text_file.hpp"

#include <algorithm>
#include <optional>

namespace gradijent {

namespace {
constexpr std::string_view kPrefix = "zad";
constexpr std::string_view kSuffix = ".txt";
} // namespace

std::string TaskFileName(std::string_view name) {
    std::string fileName(kPrefix);
    fileName += name;
    fileName += kSuffix;
    return fileName;
}

std::string TaskNameOfIndexLine(std::string_view line) {
    // The whole middle is the name, so a name holding a "." survives the round trip
    // through the index.
    if (line.size() < kPrefix.size() + kSuffix.size() || !line.starts_with(kPrefix) ||
        !line.ends_with(kSuffix)) {
        return {};
    }
    return std::string(line.substr(kPrefix.size(), line.size() - kPrefix.size() - kSuffix.size()));
}

bool IsSafeTaskName(std::string_view name) {
    for (const char c : name) {
        const auto code = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || code < 32 || code == 127) {
            return false;
        }
    }
    return true;
}

namespace {
// Zero-based places of the lines that the reader takes.
constexpr std::size_t kObjectiveLine = 3;
constexpr std::size_t kFirstConstraintLine = 5;
// The start X key is followed by start X, "poctacy", start Y, "tacnost", the accuracy,
// "konstanta" and the constant.
constexpr std::size_t kLinesAfterStartXKey = 7;

// The sense of the lines after the constant: "smjer" then "max" or "min", else none.
std::optional<bool> SenseOfLines(std::vector<std::string>::const_iterator from,
                                 std::vector<std::string>::const_iterator end) {
    if (end - from < 2 || Trim(from[0]) != kKeySense) {
        return std::nullopt;
    }
    const std::string value = Trim(from[1]);
    if (value == kSenseMax) {
        return true;
    }
    if (value == kSenseMin) {
        return false;
    }
    return std::nullopt;
}
} // namespace

StorageResult TaskOfFileLines(const std::vector<std::string>& lines) {
    StorageResult result = StorageResult::Refused(StorageMessage::TaskBroken);
    if (lines.size() <= kFirstConstraintLine) {
        return result;
    }
    const auto first = lines.begin() + kFirstConstraintLine;
    const auto startXKey = std::find(first, lines.end(), kKeyStartX);
    if (startXKey == lines.end() ||
        static_cast<std::size_t>(lines.end() - startXKey) <= kLinesAfterStartXKey) {
        return result;
    }
    Task& task = result.task.task;
    task.objective = lines[kObjectiveLine];
    task.constraints.assign(first, startXKey);
    task.x0 = startXKey[1];
    task.y0 = startXKey[3];
    task.accuracy = startXKey[5];
    task.constant = startXKey[7];
    result.task.maximize = SenseOfLines(startXKey + kLinesAfterStartXKey + 1, lines.end());
    result.message = StorageMessage::None;
    result.done = true;
    return result;
}

namespace {

// A file that exists is never reported as missing.
StorageResult ReadTaskFileNamed(const std::filesystem::path& path, const std::string& shownName) {
    const TextFileRead read = ReadTextFile(path);
    switch (read.failure) {
    case ReadFailure::None:
        return TaskOfFileLines(*read.lines);
    case ReadFailure::Missing:
        return StorageResult::Refused(StorageMessage::ChosenTaskMissing);
    case ReadFailure::NotRegular:
        return StorageResult::Refused(StorageMessage::FileNotRegular, shownName);
    case ReadFailure::TooLarge:
        return StorageResult::Refused(StorageMessage::FileTooLarge, shownName);
    case ReadFailure::Unreadable:
        break;
    }
    return StorageResult::Refused(StorageMessage::FileUnreadable, shownName);
}

} // namespace

StorageResult ReadTaskFileAt(const std::filesystem::path& path) {
    return ReadTaskFileNamed(path, path.string());
}

StorageResult ReadTaskFile(const std::string& name, const std::filesystem::path& directory) {
    if (!IsSafeTaskName(name)) {
        return StorageResult::Refused(StorageMessage::ChosenTaskMissing);
    }
    const std::string fileName = TaskFileName(name);
    StorageResult result = ReadTaskFileNamed(directory / fileName, fileName);
    if (result.done) {
        result.task.name = name;
    }
    return result;
}

namespace {

// The lines of a task file from values that are already in their final form.
std::vector<std::string> TaskFileLines(const std::string& name, const Task& values,
                                       const std::vector<std::string>& constraintLines,
                                       std::optional<bool> maximize) {
    std::vector<std::string> lines{kKeyName, name, kKeyObjective, values.objective,
                                   kKeyConstraints};
    lines.insert(lines.end(), constraintLines.begin(), constraintLines.end());
    for (const auto& line :
         {std::string(kKeyStartX), values.x0, std::string(kKeyStartY), values.y0,
          std::string(kKeyAccuracy), values.accuracy, std::string(kKeyConstant), values.constant}) {
        lines.push_back(line);
    }
    // After the constant, so a reader that knows only the constant's line is not disturbed.
    if (maximize) {
        lines.emplace_back(kKeySense);
        lines.emplace_back(*maximize ? kSenseMax : kSenseMin);
    }
    return lines;
}

StorageResult WriteTaskLines(const std::string& name, const std::vector<std::string>& lines,
                             const std::filesystem::path& directory) {
    const std::string fileName = TaskFileName(name);
    // A name that could leave the directory is refused here too, whoever calls.
    if (!IsSafeTaskName(name) || !WriteTextFileLines(directory / fileName, lines)) {
        return StorageResult::Refused(StorageMessage::CannotWrite, fileName);
    }
    return StorageResult::Done();
}

} // namespace

std::vector<std::string> NewTaskFileLines(const StoredTask& task) {
    const Task& texts = task.task;
    Task trimmed;
    trimmed.objective = Trim(texts.objective);
    trimmed.x0 = Trim(texts.x0);
    trimmed.y0 = Trim(texts.y0);
    trimmed.accuracy = Trim(texts.accuracy);
    trimmed.constant = Trim(texts.constant);
    std::vector<std::string> constraints;
    constraints.reserve(texts.constraints.size());
    for (const std::string& line : texts.constraints) {
        constraints.push_back(Trim(line));
    }
    return TaskFileLines(Trim(task.name), trimmed, constraints, task.maximize);
}

StorageResult WriteNewTaskFile(const StoredTask& task, const std::filesystem::path& directory) {
    return WriteTaskLines(task.name, NewTaskFileLines(task), directory);
}

StorageResult WriteChangedTaskFile(const std::string& name, const StoredTask& task,
                                   const std::filesystem::path& directory) {
    // Emptiness is judged before trimming, so a line of blanks stays as an empty line.
    std::vector<std::string> constraints;
    for (const std::string& line : task.task.constraints) {
        if (!line.empty()) {
            constraints.push_back(Trim(line));
        }
    }
    return WriteTaskLines(name, TaskFileLines(name, task.task, constraints, task.maximize),
                          directory);
}

bool HasEmptyValueField(const StoredTask& stored) {
    const Task& task = stored.task;
    return task.objective.empty() || task.constraints.empty() || task.x0.empty() ||
           task.y0.empty() || task.accuracy.empty() || task.constant.empty();
}

} // namespace gradijent
