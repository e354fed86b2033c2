#pragma once

#include <string>
#include <vector>

class QPlainTextEdit;

namespace gradijent {

// A dialog memo's lines as a task keeps them: cut at every line break, so no stored line
// can hold a break of its own.
std::vector<std::string> TaskLinesOfMemo(const QPlainTextEdit& memo);

// Shows a task's lines in a memo, each followed by a line break.
void ShowTaskLines(QPlainTextEdit& memo, const std::vector<std::string>& lines);

} // namespace gradijent
