/*
 * Checks the fields, then the chosen name, and writes only when all checks pass, so a returned
 * message means nothing was written.
 */
#include "storage/change_task.hpp"

#include "storage/safe_task_name.hpp"
#include "storage/storage_messages.hpp"
#include "storage/task_fields.hpp"
#include "storage/task_file.hpp"

namespace gradijent {

std::string ChangeChosenTask(const std::string& chosenName, const StoredTask& fields) {
    // Checked first, so it wins when no task is chosen either.
    if (HasEmptyValueField(fields)) {
        return kMessageChangeFieldEmpty;
    }
    if (chosenName.empty()) {
        return kMessageNoTaskChosen;
    }
    if (!IsSafeTaskName(chosenName)) {
        return kMessageUnsafeName;
    }
    WriteChangedTaskFile(chosenName, fields);
    return {};
}

} // namespace gradijent
