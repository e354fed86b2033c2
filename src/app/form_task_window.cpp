/*
 * Carries the solver's reads and writes over to the main window's widgets. Text is converted on
 * the way by ToCore and ToQt, single fields are found through Edit, and line access to Memo1 goes
 * through memo1Lines_. Messages go to the seam after the optional beforeBox_ hook has run.
 */
#include "app/form_task_window.hpp"

#include "app/modal_seam.hpp"
#include "app/text_bridge.hpp"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace gradijent {

// Memo1 is dereferenced here, so it must already exist when this object is built.
FormTaskWindow::FormTaskWindow(const TaskWidgets& widgets, ModalSeam& seam)
    : widgets_(widgets), seam_(seam), memo1Lines_(*widgets.Memo1) {}

QLineEdit* FormTaskWindow::Edit(Field field) const {
    switch (field) {
    case Field::Edit1:
        return widgets_.Edit1;
    case Field::Edit2:
        return widgets_.Edit2;
    case Field::Edit3:
        return widgets_.Edit3;
    case Field::Edit4:
        return widgets_.Edit4;
    case Field::Edit5:
        return widgets_.Edit5;
    case Field::Edit6:
        return widgets_.Edit6;
    case Field::Edit7:
        return widgets_.Edit7;
    }
    // Reached only by a value outside the listed fields; the switch has no default, so a compiler
    // can warn about a field added without a case.
    return widgets_.Edit1;
}

std::string FormTaskWindow::FieldText(Field field) const {
    return ToCore(Edit(field)->text());
}

void FormTaskWindow::SetFieldText(Field field, const std::string& text) {
    Edit(field)->setText(ToQt(text));
}

std::string FormTaskWindow::Memo1Text() const {
    return ToCore(widgets_.Memo1->toPlainText());
}

int FormTaskWindow::Memo1LineCount() const {
    return memo1Lines_.Count();
}

std::string FormTaskWindow::Memo1Line(int index) const {
    return ToCore(memo1Lines_.Line(index));
}

void FormTaskWindow::SetMemo1Line(int index, const std::string& text) {
    memo1Lines_.SetLine(index, ToQt(text));
}

void FormTaskWindow::ClearLog() {
    widgets_.Memo2->clear();
}

void FormTaskWindow::AppendLogLine(const std::string& line) {
    widgets_.Memo2->appendPlainText(ToQt(line));
}

bool FormTaskWindow::MaximizeSelected() const {
    return widgets_.Button1Maks->isChecked();
}

void FormTaskWindow::ShowInfo(const std::string& message) {
    // Calling an empty std::function throws, hence the test.
    if (beforeBox_)
        beforeBox_();
    seam_.ShowInfo(MessageText(message));
}

void FormTaskWindow::ShowFault(const std::string& text) {
    if (beforeBox_)
        beforeBox_();
    seam_.ShowError(MessageText(text));
}

} // namespace gradijent
