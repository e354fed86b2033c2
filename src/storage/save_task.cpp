/*
 * Saves a new task as two writes, the task file and then the index, once every check has passed. A
 * failed check returns its message before anything is written.
 */
#include "storage/save_task.hpp"

#include "storage/index_file.hpp"
#include "storage/safe_task_name.hpp"
#include "storage/storage_messages.hpp"
#include "storage/task_fields.hpp"
#include "storage/task_file.hpp"
#include "storage/task_file_name.hpp"

#include <algorithm>

namespace gradijent {

std::string SaveNewTask(const StoredTask& task) {
    // The empty name is refused here because IsSafeTaskName accepts it.
    if (task.name.empty() || HasEmptyValueField(task)) {
        return kMessageSaveFieldEmpty;
    }
    if (!IsSafeTaskName(task.name)) {
        return kMessageUnsafeName;
    }
    const std::string fileName = TaskFileName(task.name);
    // Without an index the first save starts one with a single line. An index that exists but
    // cannot be looked at goes on to the read below.
    if (!IndexFileExists()) {
        WriteNewTaskFile(task);
        WriteIndexFile({fileName});
        return {};
    }
    auto index = ReadIndexFile();
    // Replacing an index we could not read would lose every task it lists.
    if (!index) {
        return kMessageIndexUnreadable;
    }
    if (std::find(index->begin(), index->end(), fileName) != index->end()) {
        return kMessageNameTaken;
    }
    WriteNewTaskFile(task);
    index->push_back(fileName);
    WriteIndexFile(*index);
    return {};
}

} // namespace gradijent
