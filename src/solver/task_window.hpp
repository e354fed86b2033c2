#pragma once

#include <string>

namespace gradijent {

// The main window as the solve command sees it: its task fields, its result
// fields, its log and its message boxes. The desktop window and the in-memory
// window of the tests and of the command-line companion implement it.
class TaskWindow {
  public:
    enum class Field { Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7 };

    virtual ~TaskWindow() = default;

    virtual std::string FieldText(Field field) const = 0;
    virtual void SetFieldText(Field field, const std::string& text) = 0;

    // Memo1, the constraint lines as typed (a final empty line is not a line).
    virtual std::string Memo1Text() const = 0;
    virtual int Memo1LineCount() const = 0;
    virtual std::string Memo1Line(int index) const = 0;
    virtual void SetMemo1Line(int index, const std::string& text) = 0;

    // Memo2, the log.
    virtual void ClearLog() = 0;
    virtual void AppendLogLine(const std::string& line) = 0;

    virtual bool MaximizeSelected() const = 0;

    // The modal information box; a "\r" in the message starts a new line.
    virtual void ShowInfo(const std::string& message) = 0;
    // The error box of an arithmetic fault.
    virtual void ShowFault(const std::string& text) = 0;
};

} // namespace gradijent
