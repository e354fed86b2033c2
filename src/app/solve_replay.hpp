#pragma once

#include "solver/memory_window.hpp"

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

// The window as typed, for a solve that runs away from the widgets.
MemoryWindow WindowOfWidgets(const TaskWidgets& widgets);

// Writes a solve's record into the widgets in the order the solve made its changes;
// each box is shown, through the seam, where the solve showed it. `typed` is the window
// the solve started from, whose lines the widgets still show. The last box of the record
// ends the solve and carries `details`, the explanation of the ending, when there is one.
void ReplayRecord(const MemoryWindow& typed, const MemoryWindow& record, const TaskWidgets& widgets,
                  ModalSeam& seam, const std::string& details = {});

} // namespace gradijent
