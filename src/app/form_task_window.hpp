/*
 * Lets solving code work on the main window through the TaskWindow interface, with strings and
 * numbers instead of Qt widgets. TaskWidgets hands over the widgets, and FormTaskWindow keeps a
 * copy of that struct beside a reference to the seam.
 */
#pragma once

#include "app/memo_lines.hpp"
#include "solver/task_window.hpp"

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace gradijent {

class ModalSeam;

// The widgets of the main window as the solve command sees them.
struct TaskWidgets {
    // None of these pointers is owned here, and they have no default value, so whoever fills the
    // struct must set them all and keep the widgets alive as long as the FormTaskWindow.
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

class FormTaskWindow : public TaskWindow {
  public:
    FormTaskWindow(const TaskWidgets& widgets, ModalSeam& seam);

    // Runs before any box of the solve is shown (the progress dialog closes then).
    void SetBeforeBox(std::function<void()> beforeBox) { beforeBox_ = std::move(beforeBox); }

    std::string FieldText(Field field) const override;
    void SetFieldText(Field field, const std::string& text) override;

    std::string Memo1Text() const override;
    int Memo1LineCount() const override;
    std::string Memo1Line(int index) const override;
    void SetMemo1Line(int index, const std::string& text) override;

    void ClearLog() override;
    void AppendLogLine(const std::string& line) override;

    bool MaximizeSelected() const override;

    void ShowInfo(const std::string& message) override;
    void ShowFault(const std::string& text) override;

  private:
    QLineEdit* Edit(Field field) const;

    TaskWidgets widgets_;
    ModalSeam& seam_;
    MemoLines memo1Lines_;
    // Empty until SetBeforeBox is called, and then no step precedes a box.
    std::function<void()> beforeBox_;
};

} // namespace gradijent
