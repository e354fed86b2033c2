#pragma once

#include "app/main_window.hpp"
#include "dialogs/about_dialog.hpp"
#include "dialogs/chooser_dialog.hpp"
#include "dialogs/save_dialog.hpp"
#include "forms/task_fields.hpp"
#include "recording_seam.hpp"
#include "storage/stored_task.hpp"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>

#include <string>
#include <vector>

// The four forms wired as the program wires them, with a recording seam.
struct AppForms {
    gradijent::test::RecordingSeam seam;
    gradijent::TForm1 form1{seam};
    gradijent::TForm2 form2{seam, &form1};
    gradijent::TForm3 form3{seam, &form1};
    gradijent::TForm4 form4{&form1};

    AppForms() { form1.SetDialogs(form2, form3, form4); }

    template <class Widget = QLineEdit> Widget* Find(QWidget& form, const char* name) {
        return form.findChild<Widget*>(QString::fromLatin1(name));
    }
    // The main window's own fields; its dialogs, as its children, have fields of the
    // same names.
    QLineEdit* Edit(const char* name) { return Find<QLineEdit>(*form1.centralWidget(), name); }
    QPlainTextEdit* Memo(const char* name) {
        return Find<QPlainTextEdit>(*form1.centralWidget(), name);
    }
    // Types the task into the main window's fields as the chooser shows a stored one, each
    // constraint line followed by a break; the choice of max or min is left as it is.
    void TypeTask(const std::string& objective, const std::vector<std::string>& constraints,
                  const std::string& x0, const std::string& y0, const std::string& accuracy,
                  const std::string& constant) {
        gradijent::StoredTask task;
        task.task = {objective, constraints, x0, y0, accuracy, constant, true};
        gradijent::ShowTaskInFields({Edit("Edit1"), Memo("Memo1"), Edit("Edit3"), Edit("Edit4"),
                                     Edit("Edit5"), Edit("Edit6")},
                                    task);
    }
    void ChooseMaximize(bool maximize) {
        Find<QRadioButton>(form1, maximize ? "Button1Maks" : "Button2Min")->setChecked(true);
    }
    QAction* Item(const char* name) { return form1.findChild<QAction*>(QString::fromLatin1(name)); }
    void Trigger(const char* item) { Item(item)->trigger(); }
    // "&Izracunaj", then the event loop until its record is in the window; false when
    // the solve did not end in time.
    bool Solve(int timeoutMs = 10000) {
        QSignalSpy ended(&form1, &gradijent::TForm1::SolveEnded);
        Trigger("Izracunaj");
        return ended.wait(timeoutMs) && !form1.Solving();
    }
};
