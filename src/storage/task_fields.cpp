/*
 * Checks one task's texts as they stand, stopping at the first empty one.
 */
#include "storage/task_fields.hpp"

namespace gradijent {

bool HasEmptyValueField(const StoredTask& task) {
    return task.objective.empty() || task.constraintLines.empty() || task.startX.empty() ||
           task.startY.empty() || task.accuracy.empty() || task.constant.empty();
}

} // namespace gradijent
