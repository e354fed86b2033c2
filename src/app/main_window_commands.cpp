// The menu commands of the main window.
#include "app/main_window.hpp"

#include "app/about_dialog.hpp"
#include "app/history/grafik_window.hpp"
#include "app/memo_lines.hpp"
#include "app/modal_seam.hpp"
#include "app/text_bridge.hpp"
#include "solver/solve.hpp"
#include "storage/qt/chooser_dialog.hpp"
#include "storage/qt/save_dialog.hpp"
#include "storage/task_file.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <exception>

namespace gradijent {

void TForm1::SetDialogs(TForm2& form2, TForm3& form3, TForm4& form4) {
    form2_ = &form2;
    form3_ = &form3;
    form4_ = &form4;
    connect(form3_, &TForm3::LoadRequested, this, &TForm1::LoadTask);
}

void TForm1::RunCommand(void (TForm1::*command)()) {
    if (commandRunning_)
        return;
    commandRunning_ = true;
    try {
        (this->*command)();
    } catch (const std::exception& error) {
        seam_.ShowError(MessageText(error.what()));
    }
    commandRunning_ = false;
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A solve lets events in while its progress dialog is up; the window outlives it.
    if (solving_)
        event->ignore();
    else
        QMainWindow::closeEvent(event);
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
    SolveProgress progress(this, clock_);
    struct SolveScope {
        FormTaskWindow& window;
        bool& solving;
        ~SolveScope() {
            window.SetBeforeBox({});
            solving = false;
        }
    } scope{*taskWindow_, solving_};
    solving_ = true;
    taskWindow_->SetBeforeBox([&progress] { progress.Close(); });
    SolveOptions options;
    options.cancelRequested = [&progress](long iteration) { return progress.Poll(iteration); };
    IterationHistory history;
    options.history = &history;
    const SolveOutcome outcome = gradijent::IzracunajClick(*taskWindow_, options);
    // A refused solve leaves the previous results on screen, and so the previous run.
    if (!history.rows.empty()) {
        lastRun_ = std::move(history);
        lastOutcome_ = outcome;
        if (grafik_ != nullptr && grafik_->isVisible())
            grafik_->SetHistory(*lastRun_, lastOutcome_);
    }
}

void TForm1::GrafikClick() {
    if (!lastRun_) {
        seam_.ShowInfo(QStringLiteral("Prvo izracunajte zadatak!"));
        return;
    }
    if (grafik_ == nullptr) {
        grafik_ = new GrafikWindow(this);
    }
    grafik_->ShowHistory(*lastRun_, lastOutcome_);
}

void TForm1::ForgetLastRun() {
    lastRun_.reset();
    if (grafik_ != nullptr)
        grafik_->hide();
}

void TForm1::zadatakSnimiClick() {
    if (!form2_)
        return;
    StoredTask task;
    task.objective = ToCore(Edit1->text());
    for (const QString& line : LinesOfMemoText(Memo1->toPlainText()))
        task.constraintLines.push_back(ToCore(line));
    task.startX = ToCore(Edit3->text());
    task.startY = ToCore(Edit4->text());
    task.accuracy = ToCore(Edit5->text());
    task.constant = ToCore(Edit6->text());
    form2_->Prepare(task);
    seam_.Exec(*form2_);
}

void TForm1::OpenChooser(ChooserMode mode) {
    if (!form3_)
        return;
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
    Edit1->setText(ToQt(task.objective));
    QStringList lines;
    for (const std::string& line : task.constraintLines)
        lines << ToQt(line);
    Memo1->setPlainText(MemoTextOfLines(lines));
    Edit3->setText(ToQt(task.startX));
    Edit4->setText(ToQt(task.startY));
    Edit5->setText(ToQt(task.accuracy));
    Edit6->setText(ToQt(task.constant));
    Memo2->clear();
    Edit2->clear();
    Edit7->clear();
    ForgetLastRun();
}

} // namespace gradijent
