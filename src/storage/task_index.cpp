#include "storage/task_index.hpp"

#include "storage/task_commands.hpp"
#include "storage/task_file.hpp"
#include "storage/text_file.hpp"

#include <filesystem>
#include <system_error>

namespace gradijent {

bool IndexFileExists() {
    // Only a plain "no such file" counts as missing: an index that cannot even be looked
    // at must not be replaced by a fresh one-line index.
    std::error_code error;
    const auto status = std::filesystem::status(kIndexFileName, error);
    return status.type() != std::filesystem::file_type::not_found;
}

std::optional<std::vector<std::string>> ReadIndexFile() {
    return ReadTextFileLines(kIndexFileName);
}

void WriteIndexFile(const std::vector<std::string>& lines) {
    WriteTextFileLines(kIndexFileName, lines);
}

TaskList ReadTaskList() {
    TaskList list;
    const auto index = ReadIndexFile();
    if (!index) {
        list.message = kMessageNoStoredTasks;
        return list;
    }
    list.names.reserve(index->size());
    for (const std::string& line : *index) {
        list.names.push_back(TaskNameOfIndexLine(line));
    }
    return list;
}

} // namespace gradijent
