#include "storage/load_task.hpp"

#include "storage/storage_messages.hpp"
#include "storage/task_file.hpp"

namespace gradijent {

ChosenTask LoadChosenTask(const std::string& chosenName) {
    ChosenTask chosen;
    if (chosenName.empty()) {
        return chosen;
    }
    // An unsafe name is never opened: ReadTaskFile reports it as a file it cannot open.
    TaskFileResult read = ReadTaskFile(chosenName);
    switch (read.status) {
    case TaskFileStatus::Read:
        chosen.loaded = true;
        chosen.task = std::move(read.task);
        break;
    case TaskFileStatus::CannotOpen:
        chosen.message = kMessageChosenTaskMissing;
        break;
    case TaskFileStatus::NotReadable:
        chosen.message = kMessageTaskBroken;
        break;
    }
    return chosen;
}

} // namespace gradijent
