/*
 * Copies a stored task's fields into an in-memory window as they are, without parsing them; the
 * sense comes from the caller's argument and not from the task.
 */
#include "cli/stored_task_window.hpp"

namespace gradijent {

MemoryWindow WindowWithStoredTask(const StoredTask& task, bool maximize) {
    using Field = TaskWindow::Field;
    MemoryWindow window;
    window.SetFieldText(Field::Edit1, task.objective);
    window.constraintLines = task.constraintLines;
    window.SetFieldText(Field::Edit3, task.startX);
    window.SetFieldText(Field::Edit4, task.startY);
    window.SetFieldText(Field::Edit5, task.accuracy);
    window.SetFieldText(Field::Edit6, task.constant);
    window.maximize = maximize;
    return window;
}

} // namespace gradijent
