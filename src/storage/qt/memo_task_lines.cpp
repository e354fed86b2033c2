/*
 * Carries lines between a memo and a task: reading converts the text and then splits it, showing
 * converts each line and then joins them.
 */
#include "storage/qt/memo_task_lines.hpp"

#include "app/memo_lines.hpp"
#include "app/text_bridge.hpp"
#include "storage/text_file.hpp"

#include <QPlainTextEdit>

namespace gradijent {

std::vector<std::string> TaskLinesOfMemo(const QPlainTextEdit& memo) {
    return SplitLines(ToCore(memo.toPlainText()));
}

void ShowTaskLines(QPlainTextEdit& memo, const std::vector<std::string>& lines) {
    QStringList shown;
    for (const std::string& line : lines)
        shown << ToQt(line);
    memo.setPlainText(MemoTextOfLines(shown));
}

} // namespace gradijent
