#pragma once

#include "solver/run.hpp"
#include "solver/task.hpp"

#include <string>

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace gradijent {

class ModalSeam;

// The widgets of the main window that a solve reads and writes.
struct TaskWidgets {
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QLineEdit* Edit7;
    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
    QRadioButton* Button1Maks;
};

// The task as the widgets hold it, for a solve that runs away from them.
Task TaskOfWidgets(const TaskWidgets& widgets);

// Shows a run in the window: the task fields as the intake left them, then every write
// and box in the order the run made them; each box is shown through the seam. Where the
// run starts its log anew the result fields are emptied too, so the results on view always
// belong to the log on view. The last box of the run ends the solve and carries
// `explanation`, the explanation of the ending, when there is one.
void ApplyRun(const Run& run, const TaskWidgets& widgets, ModalSeam& seam,
              const std::string& explanation = {});

} // namespace gradijent
