#pragma once

#include "solver/task_window.hpp"
#include "solver/working_task.hpp"

namespace gradijent {

// True when Edit1, Memo1, Edit3, Edit4, Edit5 or Edit6 has an empty text
// (blanks count as filled; so does a memo of empty lines).
bool AnyFieldEmpty(const TaskWindow& window);

// Edit1 and every line of Memo1 in upper case, in the window.
void UpperCaseInputs(TaskWindow& window);

// The window side of the intake: trims every task field and compacts the
// constraint lines (non-empty lines first, in order; empty lines after them).
void NormalizeTaskFields(TaskWindow& window);

// Fills the working task from fields that NormalizeTaskFields has normalised:
// texts, term arrays (constraints rewritten into g <= 0), start point,
// accuracy and the penalty text.
void FillWorkingTask(const TaskWindow& window, WorkingTask& task);

// The whole intake: NormalizeTaskFields, then FillWorkingTask.
void ReadTask(TaskWindow& window, WorkingTask& task);

// Empties the ten term arrays of the task.
void ReleaseTermArrays(WorkingTask& task);

} // namespace gradijent
