#pragma once

#include "solver/iteration_history.hpp"
#include "solver/task_window.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace gradijent {

// One change a solve made to its window. A front end that shows the window replays
// the changes in the order they were made, so boxes come between the same writes.
struct WindowEffect {
    enum class Kind {
        Field,          // field := text
        ConstraintLine, // Memo1 line `line` := text
        ClearLog,
        LogLine, // text appended to Memo2
        Info,    // the information box with text
        Fault,   // the error box of an arithmetic fault with text
    };
    Kind kind = Kind::LogLine;
    TaskWindow::Field field = TaskWindow::Field::Edit1;
    int line = 0;
    std::string text;

    friend bool operator==(const WindowEffect&, const WindowEffect&) = default;
};

// The window a solve runs on: the task as typed, and the record of the solve. The
// command-line companion prints it, the desktop app replays it into its widgets, the
// tests read it, and the plot and the CSV export read its history.
class MemoryWindow : public TaskWindow {
  public:
    std::string FieldText(Field field) const override;
    void SetFieldText(Field field, const std::string& text) override;

    std::string Memo1Text() const override;
    int Memo1LineCount() const override;
    std::string Memo1Line(int index) const override;
    void SetMemo1Line(int index, const std::string& text) override;

    void ClearLog() override;
    void AppendLogLine(const std::string& line) override;

    bool MaximizeSelected() const override { return maximize; }

    void ShowInfo(const std::string& message) override;
    void ShowFault(const std::string& text) override;

    // Whether a result field was ever written (a never-written field reads "").
    bool FieldWritten(Field field) const;

    // Forgets the boxes, changes and history of an earlier solve; the fields and the
    // log keep their texts, as a window's do.
    void StartRecord();

    std::vector<std::string> constraintLines;
    std::vector<std::string> log;
    std::vector<std::string> messages;
    std::optional<std::string> fault;
    bool maximize = true;

    // Every change since StartRecord, in order.
    std::vector<WindowEffect> effects;
    // Every point of the solve that got past its start.
    IterationHistory history;

  private:
    std::array<std::string, 7> fields_;
    std::array<bool, 7> written_{};
};

} // namespace gradijent
