/*
 * Brings the task index of the current directory back in line with the task files the page names.
 * The kept lines are collected first, the unlisted files are added after them, and the index is
 * written only if the result differs.
 */
#include "index_mend.hpp"

#include "storage/task_file.hpp"
#include "storage/task_index.hpp"
#include "storage/text_file.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace gradijent::web {

namespace {

// A name the save dialog could have written: the page writes no other task files.
bool IsTaskFile(const std::string& name) {
    const std::string task = TaskNameOfIndexLine(name);
    return !task.empty() && IsSafeTaskName(task);
}

bool IsThere(const std::string& name) {
    std::error_code error;
    return std::filesystem::is_regular_file(name, error);
}

} // namespace

StorageResult MendIndex(const std::vector<std::string>& storedFiles) {
    // Held until the function returns, so the reading and the rewriting of the index fall under
    // one lock.
    const StorageLock lock(".");
    std::vector<std::string> index;
    if (IndexFileExists()) {
        auto read = ReadIndexFile();
        if (!read) {
            return {};
        }
        index = std::move(*read);
    }
    std::vector<std::string> mended;
    for (const std::string& line : index) {
        if (!IsTaskFile(line) || IsThere(line)) {
            mended.push_back(line);
        }
    }
    for (const std::string& name : storedFiles) {
        // Searched in the mended list, not the old index, so a name given twice still gets one
        // line.
        if (IsTaskFile(name) && IsThere(name) &&
            std::find(mended.begin(), mended.end(), name) == mended.end()) {
            mended.push_back(name);
        }
    }
    if (mended == index) {
        return {};
    }
    return WriteIndexFile(mended);
}

} // namespace gradijent::web
