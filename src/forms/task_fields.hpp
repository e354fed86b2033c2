#pragma once

#include <QStringList>

#include <string>
#include <vector>

class QLineEdit;
class QPlainTextEdit;

namespace gradijent {

struct StoredTask;

// The six widgets that hold a task in a form, whatever names the form gives them.
struct TaskFields {
    QLineEdit* objective;
    QPlainTextEdit* constraints;
    QLineEdit* startX;
    QLineEdit* startY;
    QLineEdit* accuracy;
    QLineEdit* constant;
};

// The task as the fields show it; the name is left empty.
StoredTask TaskOfFields(const TaskFields& fields);
// Shows the task's texts in the fields, each constraint line followed by a line break.
void ShowTaskInFields(const TaskFields& fields, const StoredTask& task);

// A memo's lines as typed: its text cut at each line break, whatever the wrapping
// shows. A break at the very end starts no further line, so an empty memo has none.
std::vector<std::string> LinesOfMemo(const QPlainTextEdit& memo);

// The memo text that shows the lines, each followed by a line break, as a memo looks
// after its lines were appended one by one.
QString MemoTextOfLines(const std::vector<std::string>& lines);

// Rewrites the memo's lines that differ from `lines` in place, in one pass; lines
// beyond the memo's are ignored. The rest of the memo, its breaks included, stays.
void RewriteMemoLines(QPlainTextEdit& memo, const std::vector<std::string>& lines);

} // namespace gradijent
