/*
 * Copies the main window into a MemoryWindow before a solve and plays the solve's recorded effects
 * back into the widgets afterwards. The replay walks the effects in order, gathers changes of
 * constraint lines in a local copy, and writes that copy to Memo1 before the next effect of
 * another kind.
 */
#include "app/solve_replay.hpp"

#include "forms/modal_seam.hpp"
#include "forms/task_fields.hpp"
#include "forms/text_bridge.hpp"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <algorithm>

namespace gradijent {

namespace {

using Field = TaskWindow::Field;
using Kind = WindowEffect::Kind;

constexpr Field kFields[] = {Field::Edit1, Field::Edit2, Field::Edit3, Field::Edit4,
                             Field::Edit5, Field::Edit6, Field::Edit7};

// The array is indexed by the enumerator's value, so its order must stay that of Field.
QLineEdit* Edit(const TaskWidgets& widgets, Field field) {
    QLineEdit* const edits[] = {widgets.Edit1, widgets.Edit2, widgets.Edit3, widgets.Edit4,
                                widgets.Edit5, widgets.Edit6, widgets.Edit7};
    return edits[static_cast<std::size_t>(field)];
}

} // namespace

MemoryWindow WindowOfWidgets(const TaskWidgets& widgets) {
    MemoryWindow window;
    for (const Field field : kFields)
        window.SetFieldText(field, ToCore(Edit(widgets, field)->text()));
    window.constraintLines = LinesOfMemo(*widgets.Memo1);
    window.maximize = widgets.Button1Maks->isChecked();
    return window;
}

void ReplayRecord(const MemoryWindow& typed, const MemoryWindow& record, const TaskWidgets& widgets,
                  ModalSeam& seam, const std::string& details) {
    // The intake rewrites every constraint line several times over; the memo is written
    // once per run of such rewrites, so a memo of thousands of lines costs one pass.
    std::vector<std::string> lines = typed.constraintLines;
    bool linesChanged = false;
    // Writes only when something is pending, so it can be called before every other effect at no
    // cost.
    const auto writeLines = [&] {
        if (linesChanged)
            RewriteMemoLines(*widgets.Memo1, lines);
        linesChanged = false;
    };
    const auto isBox = [](const WindowEffect& e) {
        return e.kind == Kind::Info || e.kind == Kind::Fault;
    };
    // Searched from the back, so this is the last Info or Fault of the record, whatever effects
    // follow it.
    const auto lastBox = std::find_if(record.effects.rbegin(), record.effects.rend(), isBox);
    const WindowEffect* endingBox =
        details.empty() || lastBox == record.effects.rend() ? nullptr : &*lastBox;
    for (const WindowEffect& effect : record.effects) {
        // Compares addresses, not texts: an earlier box with the same message is still shown as a
        // plain one.
        if (&effect == endingBox) {
            writeLines();
            seam.ShowEndingBox(effect.kind == Kind::Fault, MessageText(effect.text), ToQt(details));
            continue;
        }
        if (effect.kind == Kind::ConstraintLine) {
            // The line counts from zero and must exist in `typed`, so the record has to come from
            // a solve of that same window.
            lines[static_cast<std::size_t>(effect.line)] = effect.text;
            linesChanged = true;
            continue;
        }
        // Must come before the effect itself: a box waits for the user, who should see the memo as
        // it stood at that point of the solve.
        writeLines();
        switch (effect.kind) {
        case Kind::Field:
            Edit(widgets, effect.field)->setText(ToQt(effect.text));
            break;
        case Kind::ClearLog:
            widgets.Memo2->clear();
            break;
        case Kind::LogLine:
            widgets.Memo2->appendPlainText(ToQt(effect.text));
            break;
        case Kind::Info:
            seam.ShowInfo(MessageText(effect.text));
            break;
        case Kind::Fault:
            seam.ShowError(MessageText(effect.text));
            break;
        case Kind::ConstraintLine:
            break;
        }
    }
    // Line changes at the very end of the record have no later effect to write them out.
    writeLines();
}

} // namespace gradijent
