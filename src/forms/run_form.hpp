#pragma once

#include "solver/run.hpp"
#include "solver/task.hpp"

#include <QString>

#include <string>

class QLabel;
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
    // The hint beneath the results, and the note shown in its place while the results
    // on view are an earlier task's.
    QLabel* Label13 = nullptr;
    QLabel* earlierResults = nullptr;
};

// The note beside results that a new task did not replace.
inline const QString kEarlierResultsText =
    QStringLiteral("Prikazani rezultati su od ranijeg zadatka: novi zadatak nije rijesen.");

// The task as the widgets hold it, for a solve that runs away from them.
Task TaskOfWidgets(const TaskWidgets& widgets);

// Shows a run in the window: the task fields as the intake left them, then every write
// and box in the order the run made them; each box is shown through the seam. Where the
// run starts its log anew the result fields are emptied too, so the results on view always
// belong to the log on view. A run refused or faulted before it started a log leaves
// results of an earlier task beside the new task's fields: they are greyed and the note says so,
// until a run starts a log of its own. The last box of the run ends the solve and carries
// `explanation`, the explanation of the ending, when there is one.
void ApplyRun(const Run& run, const TaskWidgets& widgets, ModalSeam& seam,
              const std::string& explanation = {});

// A run of the live exploration: the results and the marking as ApplyRun writes them, but
// no box, and the task fields left as they are typed (the user may be typing in them).
// The text of the run's last box, or "" when it showed none.
QString ApplyRunQuietly(const Run& run, const TaskWidgets& widgets);

// Greys the results on view and shows the note in place of the hint, or takes the
// marking away; a window that empties its results takes it away too.
void MarkEarlierResults(const TaskWidgets& widgets, bool earlier);
bool ResultsMarkedEarlier(const TaskWidgets& widgets);

} // namespace gradijent
