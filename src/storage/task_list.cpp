/*
 * Builds the name list from the index; an index that is read but has no lines gives an empty list
 * without a message.
 */
#include "storage/task_list.hpp"

#include "storage/index_file.hpp"
#include "storage/storage_messages.hpp"
#include "storage/task_file_name.hpp"

namespace gradijent {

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
