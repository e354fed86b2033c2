// The menu commands of the main window.
#include "app/main_window.hpp"

#include "app/about_dialog.hpp"
#include "app/grafik_window.hpp"
#include "forms/modal_seam.hpp"
#include "forms/task_fields.hpp"
#include "forms/text_bridge.hpp"
#include "solver/solve.hpp"
#include "storage/qt/chooser_dialog.hpp"
#include "storage/qt/save_dialog.hpp"
#include "storage/task_file.hpp"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <exception>

namespace gradijent {

void TForm1::SetDialogs(TForm2& form2, TForm3& form3, TForm4& form4) {
    // The caller keeps ownership of the three dialogs, and these pointers stay null until this
    // call, which is why the commands test them.
    form2_ = &form2;
    form3_ = &form3;
    form4_ = &form4;
    connect(form3_, &TForm3::LoadRequested, this, &TForm1::LoadTask);
}

// Menu commands run inside this guard, so a standard exception becomes an error box and the window
// goes on working.
void TForm1::RunCommand(void (TForm1::*command)()) {
    try {
        (this->*command)();
    } catch (const std::exception& error) {
        seam_.ShowError(MessageText(error.what()));
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The window outlives a running solve, whose record it is still to show.
    if (Solving())
        event->ignore();
    else
        QMainWindow::closeEvent(event);
}

// Filled by position, so the order has to match the structure's members.
TaskWidgets TForm1::Widgets() const {
    return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Memo1, Memo2, Button1Maks};
}

void TForm1::SetInputEnabled(bool enabled) {
    // The focused widget is noted first, because disabling the central widget would take the focus
    // from it.
    if (!enabled)
        focusBeforeRun_ = focusWidget();
    for (QAction* command : commands_)
        command->setEnabled(enabled);
    menuBar()->setEnabled(enabled);
    centralWidget()->setEnabled(enabled);
    if (enabled && focusBeforeRun_ != nullptr && isAncestorOf(focusBeforeRun_))
        focusBeforeRun_->setFocus();
}

void TForm1::zadatakNoviClick() {
    Edit1->clear();
    Memo1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit4->clear();
    Edit7->clear();
    Edit5->clear();
    Edit6->clear();
    Memo2->clear();
    // Comes with the emptied results, so that Grafik cannot show a run whose figures have just
    // been cleared.
    ForgetLastRun();
}

void TForm1::zadatakIzlazClick() {
    QApplication::quit();
}

void TForm1::OProgramuClick() {
    if (form4_)
        seam_.Exec(*form4_);
}

void TForm1::IzracunajClick() {
    // The task is captured once, before the lock; the same copy goes to the solve and later to
    // ReplayRecord.
    typed_ = WindowOfWidgets(Widgets());
    SetInputEnabled(false);
    run_ = std::make_unique<SolveRun>(typed_, solver_, this);
    // The connection precedes Start, so the signal has a receiver however soon the solve ends.
    connect(run_.get(), &SolveRun::Finished, this, &TForm1::SolveFinished);
    run_->Start();
}

void TForm1::SolveFinished() {
    // run_ becomes null here, so Solving() is already false while the record is replayed; the
    // local pointer keeps the record valid to the end of the method.
    const std::unique_ptr<SolveRun> run = std::move(run_);
    const MemoryWindow& record = run->Record();
    const SolveOptions limits; // the solve ran with these bounds
    EndingReport ending =
        ReportEnding(run->Outcome(), record, record.history, limits.maxIterations, limits.maxTerms);
    ReplayRecord(typed_, record, Widgets(), seam_,
                 ending.explanation.empty() ? std::string() : DetailedText(ending));
    if (run->Failure())
        seam_.ShowError(MessageText(*run->Failure()));
    // A refused solve leaves the previous results on screen, and so the previous run.
    if (!record.history.rows.empty()) {
        // The history is copied because the record goes away with the run. History, outcome and
        // ending are replaced together, so Grafik gets three parts of one solve.
        lastRun_ = record.history;
        lastOutcome_ = run->Outcome();
        lastEnding_ = std::move(ending);
        if (grafik_ != nullptr && grafik_->isVisible())
            grafik_->SetHistory(*lastRun_, lastOutcome_, lastEnding_);
    }
    // Input returns only after the replay and a possible error box, and the signal follows last,
    // when the window is ready for use.
    SetInputEnabled(true);
    emit SolveEnded();
}

void TForm1::GrafikClick() {
    // An empty lastRun_ means that nothing has been solved yet or that the results were cleared.
    if (!lastRun_) {
        seam_.ShowInfo(QStringLiteral("Prvo izracunajte zadatak!"));
        return;
    }
    if (grafik_ == nullptr) {
        grafik_ = new GrafikWindow(seam_, this);
    }
    grafik_->ShowHistory(*lastRun_, lastOutcome_, lastEnding_);
}

void TForm1::ForgetLastRun() {
    lastRun_.reset();
    // Hidden but not deleted, so GrafikClick can fill and show the same window later.
    if (grafik_ != nullptr)
        grafik_->hide();
}

void TForm1::zadatakSnimiClick() {
    if (!form2_)
        return;
    form2_->Prepare(TaskOfFields({Edit1, Memo1, Edit3, Edit4, Edit5, Edit6}));
    seam_.Exec(*form2_);
}

void TForm1::OpenChooser(ChooserMode mode) {
    if (!form3_)
        return;
    // The dialog is prepared for its mode before it opens, as the same one serves all three
    // commands.
    form3_->Prepare(mode);
    seam_.Exec(*form3_);
}

void TForm1::zadatakPozoviClick() {
    OpenChooser(ChooserMode::Load);
}

void TForm1::zadatakPromijeniClick() {
    OpenChooser(ChooserMode::Change);
}

void TForm1::zadatakObrisiClick() {
    OpenChooser(ChooserMode::Delete);
}

void TForm1::LoadTask(const StoredTask& task) {
    // The new task goes into the fields first; the results below belong to the old task and are
    // emptied with its run.
    ShowTaskInFields({Edit1, Memo1, Edit3, Edit4, Edit5, Edit6}, task);
    Memo2->clear();
    Edit2->clear();
    Edit7->clear();
    ForgetLastRun();
}

} // namespace gradijent
