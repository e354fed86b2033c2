#include "forms/run_form.hpp"

#include "forms/modal_seam.hpp"
#include "forms/task_fields.hpp"
#include "forms/text_bridge.hpp"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <algorithm>

namespace gradijent {

namespace {

// Only a text that changed is written, so a field the intake left alone keeps its cursor
// and its undo history.
void ShowText(QLineEdit& edit, const std::string& text) {
    const QString shown = ToQt(text);
    if (edit.text() != shown)
        edit.setText(shown);
}

bool IsBox(const RunEvent& event) {
    return event.kind == RunEvent::Kind::Message || event.kind == RunEvent::Kind::Fault;
}

} // namespace

Task TaskOfWidgets(const TaskWidgets& widgets) {
    Task task;
    task.objective = ToCore(widgets.Edit1->text());
    task.constraints = LinesOfMemo(*widgets.Memo1);
    task.x0 = ToCore(widgets.Edit3->text());
    task.y0 = ToCore(widgets.Edit4->text());
    task.accuracy = ToCore(widgets.Edit5->text());
    task.constant = ToCore(widgets.Edit6->text());
    task.maximize = widgets.Button1Maks->isChecked();
    return task;
}

void ApplyRun(const Run& run, const TaskWidgets& widgets, ModalSeam& seam,
              const std::string& explanation) {
    ShowText(*widgets.Edit1, run.task.objective);
    ShowText(*widgets.Edit3, run.task.x0);
    ShowText(*widgets.Edit4, run.task.y0);
    ShowText(*widgets.Edit5, run.task.accuracy);
    ShowText(*widgets.Edit6, run.task.constant);
    // The memo of thousands of lines is rewritten in one pass, and only where it changed.
    if (LinesOfMemo(*widgets.Memo1) != run.task.constraints)
        RewriteMemoLines(*widgets.Memo1, run.task.constraints);

    const auto lastBox = std::find_if(run.events.rbegin(), run.events.rend(), IsBox);
    const RunEvent* endingBox =
        explanation.empty() || lastBox == run.events.rend() ? nullptr : &*lastBox;
    for (const RunEvent& event : run.events) {
        const bool error = event.kind == RunEvent::Kind::Fault;
        if (&event == endingBox) {
            seam.ShowEndingBox(error, MessageText(event.text), ToQt(explanation));
            continue;
        }
        switch (event.kind) {
        case RunEvent::Kind::ClearLog:
            widgets.Memo2->clear();
            widgets.Edit2->clear();
            widgets.Edit7->clear();
            break;
        case RunEvent::Kind::LogLine:
            widgets.Memo2->appendPlainText(ToQt(event.text));
            break;
        case RunEvent::Kind::Message:
            seam.ShowInfo(MessageText(event.text));
            break;
        case RunEvent::Kind::Fault:
            seam.ShowError(MessageText(event.text));
            break;
        case RunEvent::Kind::Solution:
            widgets.Edit2->setText(ToQt(event.text));
            break;
        case RunEvent::Kind::Iterations:
            widgets.Edit7->setText(ToQt(event.text));
            break;
        }
    }
}

} // namespace gradijent
