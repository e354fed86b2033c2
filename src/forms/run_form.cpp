#include "forms/run_form.hpp"

#include "forms/modal_seam.hpp"
#include "forms/task_fields.hpp"
#include "forms/text_bridge.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <algorithm>
#include <functional>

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

// The text in the colour of a disabled field, while the field stays readable, scrollable
// and copyable; unmarked, the field takes its window's palette again.
void ShowGrey(QWidget& widget, bool grey) {
    if (!grey) {
        widget.setPalette(QPalette());
        return;
    }
    QPalette palette = widget.palette();
    const QColor text = palette.color(QPalette::Disabled, QPalette::Text);
    palette.setColor(QPalette::Active, QPalette::Text, text);
    palette.setColor(QPalette::Inactive, QPalette::Text, text);
    widget.setPalette(palette);
}

bool ResultsOnView(const TaskWidgets& widgets) {
    return !widgets.Edit2->text().isEmpty() || !widgets.Edit7->text().isEmpty() ||
           !widgets.Memo2->document()->isEmpty();
}

// The log and result writes of a run in order; each box goes to `box`, told whether it is
// the last box of the run.
void ReplayRun(const Run& run, const TaskWidgets& widgets,
               const std::function<void(const RunEvent&, bool last)>& box) {
    // A run refused or faulted before its log leaves an earlier task's results on view;
    // marked before any box comes up, so the box stands over results that say whose they are.
    if (!run.logCleared && ResultsOnView(widgets))
        MarkEarlierResults(widgets, true);
    const auto lastBox = std::find_if(run.events.rbegin(), run.events.rend(), IsBox);
    const RunEvent* last = lastBox == run.events.rend() ? nullptr : &*lastBox;
    for (const RunEvent& event : run.events) {
        switch (event.kind) {
        case RunEvent::Kind::ClearLog:
            widgets.Memo2->clear();
            widgets.Edit2->clear();
            widgets.Edit7->clear();
            MarkEarlierResults(widgets, false);
            break;
        case RunEvent::Kind::LogLine:
            widgets.Memo2->appendPlainText(ToQt(event.text));
            break;
        case RunEvent::Kind::Message:
        case RunEvent::Kind::Fault:
            box(event, &event == last);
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

    ReplayRun(run, widgets, [&seam, &explanation](const RunEvent& event, bool last) {
        const bool error = event.kind == RunEvent::Kind::Fault;
        if (last && !explanation.empty())
            seam.ShowEndingBox(error, MessageText(event.text), ToQt(explanation));
        else if (error)
            seam.ShowError(MessageText(event.text));
        else
            seam.ShowInfo(MessageText(event.text));
    });
}

QString ApplyRunQuietly(const Run& run, const TaskWidgets& widgets) {
    QString said;
    ReplayRun(run, widgets, [&said](const RunEvent& event, bool last) {
        if (last)
            said = MessageText(event.text);
    });
    return said;
}

void MarkEarlierResults(const TaskWidgets& widgets, bool earlier) {
    if (widgets.earlierResults == nullptr || ResultsMarkedEarlier(widgets) == earlier)
        return;
    for (QWidget* result :
         std::initializer_list<QWidget*>{widgets.Edit2, widgets.Edit7, widgets.Memo2})
        ShowGrey(*result, earlier);
    widgets.earlierResults->setVisible(earlier);
    if (widgets.Label13 != nullptr)
        widgets.Label13->setVisible(!earlier);
}

bool ResultsMarkedEarlier(const TaskWidgets& widgets) {
    return widgets.earlierResults != nullptr && !widgets.earlierResults->isHidden();
}

} // namespace gradijent
