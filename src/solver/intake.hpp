#pragma once

#include "solver/input_check.hpp"
#include "solver/task.hpp"
#include "solver/working_task.hpp"

#include <optional>

namespace gradijent {

// True when the objective, the constraint box, the start point, the accuracy or the
// constant is empty (blanks count as filled; so does a box of empty lines).
bool AnyFieldEmpty(const Task& task);

// The objective and every constraint line in upper case.
void UpperCaseInputs(Task& task);

// Trims every text and compacts the constraint lines (non-empty lines first, in order;
// empty lines after them).
void NormalizeTaskTexts(Task& task);

// The intake's checks, as every reader of a typed task makes them: a task with an empty
// field is refused as typed; otherwise it is upper-cased and normalised in place, then
// checked. None when the task is accepted.
std::optional<InputRefusal> TakeInTask(Task& task);

// Fills the working task from texts that NormalizeTaskTexts has normalised: texts, term
// arrays (constraints rewritten into g <= 0), start point, accuracy and the penalty text.
void FillWorkingTask(const Task& task, WorkingTask& working);

// Empties the ten term arrays of the task.
void ReleaseTermArrays(WorkingTask& task);

} // namespace gradijent
