/*
 * Keeps the texts of a window in memory and records what a solve changes in them. The writing
 * methods update the current state and append a matching entry to effects in the same call, so a
 * replay follows the order of the solve. StartRecord has to run before a solve, or the entries of
 * the previous one stay in front.
 */
#include "solver/memory_window.hpp"

namespace gradijent {

namespace {
// The result indexes arrays of seven without a bounds check, so Field values must stay within 0 to
// 6.
std::size_t Index(TaskWindow::Field field) {
    return static_cast<std::size_t>(field);
}
} // namespace

std::string MemoryWindow::FieldText(Field field) const {
    return fields_[Index(field)];
}

void MemoryWindow::SetFieldText(Field field, const std::string& text) {
    fields_[Index(field)] = text;
    written_[Index(field)] = true;
    effects.push_back({WindowEffect::Kind::Field, field, 0, text});
}

bool MemoryWindow::FieldWritten(Field field) const {
    return written_[Index(field)];
}

// Like a memo's text: every line followed by a line break, so a memo that
// holds one empty line is not empty.
std::string MemoryWindow::Memo1Text() const {
    std::string text;
    for (const std::string& line : constraintLines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

int MemoryWindow::Memo1LineCount() const {
    return static_cast<int>(constraintLines.size());
}

std::string MemoryWindow::Memo1Line(int index) const {
    if (index < 0 || index >= Memo1LineCount()) {
        return {};
    }
    return constraintLines[static_cast<std::size_t>(index)];
}

void MemoryWindow::SetMemo1Line(int index, const std::string& text) {
    // An index outside the lines changes nothing and records no effect.
    if (index >= 0 && index < Memo1LineCount()) {
        constraintLines[static_cast<std::size_t>(index)] = text;
        effects.push_back({WindowEffect::Kind::ConstraintLine, Field::Edit1, index, text});
    }
}

void MemoryWindow::ClearLog() {
    log.clear();
    // Edit1 and 0 fill members that this kind does not use; they equal the defaults, so ==
    // effectively compares such effects by kind and text.
    effects.push_back({WindowEffect::Kind::ClearLog, Field::Edit1, 0, {}});
}

void MemoryWindow::AppendLogLine(const std::string& line) {
    log.push_back(line);
    effects.push_back({WindowEffect::Kind::LogLine, Field::Edit1, 0, line});
}

void MemoryWindow::ShowInfo(const std::string& message) {
    messages.push_back(message);
    effects.push_back({WindowEffect::Kind::Info, Field::Edit1, 0, message});
}

void MemoryWindow::ShowFault(const std::string& text) {
    // Holds the latest fault only; earlier ones since StartRecord remain in effects.
    fault = text;
    effects.push_back({WindowEffect::Kind::Fault, Field::Edit1, 0, text});
}

void MemoryWindow::StartRecord() {
    messages.clear();
    fault.reset();
    effects.clear();
    history = IterationHistory{};
}

} // namespace gradijent
