#include "task_import.hpp"

#include "poly/numbers.hpp"
#include "storage/storage_result.hpp"
#include "storage/task_commands.hpp"
#include "storage/task_file.hpp"
#include "storage/task_index.hpp"
#include "storage/text_file.hpp"

namespace gradijent::web {

namespace {

ImportResult Refused(std::string message) {
    ImportResult result;
    result.message = std::move(message);
    return result;
}

ImportResult Refused(const StorageResult& storage) {
    ImportResult result = Refused(storage.Text());
    result.error = storage.IsWriteError();
    return result;
}

} // namespace

std::string ImportedTaskName(const std::string& fileName, const std::vector<std::string>& lines) {
    const std::string fromFileName = TaskNameOfIndexLine(fileName);
    // The desktop writes the trimmed name under brojzad and the name as typed into the
    // file name, so only a file renamed after it was written can disagree.
    const std::string fromLine = lines.size() > 1 && lines[0] == kKeyName ? Trim(lines[1]) : "";
    if (!fromFileName.empty() && (fromLine.empty() || Trim(fromFileName) == fromLine)) {
        return fromFileName;
    }
    return fromLine;
}

ImportResult ImportTaskFile(const std::string& fileName, const std::filesystem::path& path) {
    const auto lines = ReadTextFileLines(path);
    if (!lines) {
        return Refused(kMessageImportUnreadable);
    }
    StorageResult read = TaskOfFileLines(*lines);
    if (!read.done) {
        return Refused(read);
    }
    StoredTask task = std::move(read.task);
    task.name = ImportedTaskName(fileName, *lines);
    if (task.name.empty()) {
        return Refused(kMessageImportNoName);
    }
    const StorageResult saved = SaveNewTask(task);
    if (!saved.done) {
        return Refused(saved);
    }
    // Rewritten with CR LF ends, a file just under the limit can grow past it; what the
    // chooser could not read again is not kept.
    if (!LoadChosenTask(task.name).done || !ReadIndexFile()) {
        return Refused(kMessageImportUnreadable);
    }
    ImportResult result;
    result.done = true;
    result.name = task.name;
    result.files = {TaskFileName(task.name), kIndexFileName};
    return result;
}

} // namespace gradijent::web
