#include "forms/task_fields.hpp"

#include "forms/text_bridge.hpp"
#include "storage/task_file.hpp"
#include "storage/text_file.hpp"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace gradijent {

StoredTask TaskOfFields(const TaskFields& fields) {
    StoredTask stored;
    Task& task = stored.task;
    task.objective = ToCore(fields.objective->text());
    task.constraints = LinesOfMemo(*fields.constraints);
    task.x0 = ToCore(fields.startX->text());
    task.y0 = ToCore(fields.startY->text());
    task.accuracy = ToCore(fields.accuracy->text());
    task.constant = ToCore(fields.constant->text());
    return stored;
}

void ShowTaskInFields(const TaskFields& fields, const StoredTask& stored) {
    const Task& task = stored.task;
    fields.objective->setText(ToQt(task.objective));
    fields.constraints->setPlainText(MemoTextOfLines(task.constraints));
    fields.startX->setText(ToQt(task.x0));
    fields.startY->setText(ToQt(task.y0));
    fields.accuracy->setText(ToQt(task.accuracy));
    fields.constant->setText(ToQt(task.constant));
}

// A document holds no carriage return (typed or pasted ones become paragraph breaks)
// and its plain text turns every break into LF, so the storage's cut is the memo's.
std::vector<std::string> LinesOfMemo(const QPlainTextEdit& memo) {
    return SplitLines(ToCore(memo.toPlainText()));
}

QString MemoTextOfLines(const std::vector<std::string>& lines) {
    QString text;
    for (const std::string& line : lines)
        text += ToQt(line) + QLatin1Char('\n');
    return text;
}

void RewriteMemoLines(QPlainTextEdit& memo, const std::vector<std::string>& lines) {
    // The plain text maps one character to one document position, line breaks included.
    QStringList shown = memo.toPlainText().split(QLatin1Char('\n'));
    // What follows a final break is no line.
    if (shown.back().isEmpty())
        shown.removeLast();
    QTextCursor cursor(memo.document());
    cursor.beginEditBlock();
    int start = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        QString line = shown[i];
        if (index < lines.size() && ToQt(lines[index]) != line) {
            line = ToQt(lines[index]);
            cursor.setPosition(start);
            cursor.setPosition(start + static_cast<int>(shown[i].size()), QTextCursor::KeepAnchor);
            cursor.insertText(line);
        }
        start += static_cast<int>(line.size()) + 1;
    }
    cursor.endEditBlock();
}

} // namespace gradijent
