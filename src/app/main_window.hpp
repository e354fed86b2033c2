#pragma once

#include "analysis/explain/ending_explanation.hpp"
#include "analysis/procedure/procedure_text.hpp"
#include "app/solve_run.hpp"
#include "forms/run_form.hpp"
#include "solver/iteration_history.hpp"
#include "solver/solve.hpp"

#include <QMainWindow>

#include <memory>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace gradijent {

class CheckWindow;
class PracticeWindow;
class ExerciseDialog;
class GradeWindow;
class GrafikWindow;
class LiveSolve;
class ModalSeam;
class TForm2;
class TForm3;
class TForm4;
struct StoredTask;
struct TaskFields;
enum class ChooserMode;

// The main window: the task on the left, the results of the last solve on the right,
// and every command in the menu.
class TForm1 : public QMainWindow {
    Q_OBJECT
  public:
    explicit TForm1(ModalSeam& seam, QWidget* parent = nullptr);
    ~TForm1() override;

    // The three dialogs are made after the main window and opened from its menu.
    void SetDialogs(TForm2& form2, TForm3& form3, TForm4& form4);

    // The solve that "&Izracunaj" runs on its worker thread; tests give a longer one.
    void SetSolver(SolveRun::Solver solver);
    // Whether a solve is running; its record is replayed when it ends.
    bool Solving() const { return run_ != nullptr; }

    void zadatakNoviClick();
    void zadatakPozoviClick();
    void zadatakSnimiClick();
    void zadatakPromijeniClick();
    void zadatakObrisiClick();
    void zadatakProvjeriClick();
    void zadatakVjezbaClick();
    void zadatakPregledajClick();
    void zadatakVjezbajClick();
    void zadatakOtvoriFolderClick();
    void zadatakOtvoriFajlClick();
    // The folder whose imenaZad.txt the save dialog and the chooser read and write, shown
    // in the title and remembered for the next start; false for a path that is no folder.
    bool OpenFolder(const QString& folder);
    QString Folder() const { return folder_; }
    // A single task file: its fields and its sense into the window, as the chooser loads.
    bool OpenTaskFile(const QString& path);
    void zadatakIzlazClick();
    void IzracunajClick();
    void GrafikClick();
    // A row chosen in the study of the constant: its K in the constant field, then
    // "&Izracunaj".
    void SolveWithConstant(const QString& constant);
    void OProgramuClick();

    // The chooser's load mode: the stored task's texts into the task fields, and the
    // results of the last solve emptied.
    void LoadTask(const StoredTask& task);

    // How long a note stays in the status bar.
    static constexpr int kNoteMs = 10000;

    // Live exploration from Grafik: the start point dragged, K or the accuracy slid. The
    // field takes the value and the task is solved again on a worker, quietly.
    void LiveStart(const QString& x, const QString& y);
    void LiveConstant(const QString& constant);
    void LiveAccuracy(const QString& accuracy);
    // Whether a live solve is awaited or runs.
    bool LiveBusy() const;

  signals:
    // A solve ended and its record is in the window.
    void SolveEnded();
    // The answer to the newest live request is in the window.
    void LiveSolveEnded();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormShow();
    void BuildTaskGroup(QWidget* client);
    void BuildResultGroup(QWidget* client);
    void BuildMenu();
    void AttachKeyFilters();
    void SetTabOrder();
    QAction* AddItem(QWidget* menu, const char* name, const QString& caption,
                     void (TForm1::*command)());
    // Runs a command; a file error that the command does not handle ends it with the
    // error box.
    void RunCommand(void (TForm1::*command)());
    // The task's own fields, as the save dialog and the chooser's load take them.
    TaskFields Fields() const;
    TaskWidgets Widgets() const;
    // The menu and the fields take no input while a solve runs.
    void SetInputEnabled(bool enabled);
    void SolveFinished();
    void LiveSolved(const Task& task, const Run& run);
    void OpenChooser(ChooserMode mode);
    // The results were emptied: there is no run to plot any more.
    void ForgetLastRun();
    void ShowTitle();
    // A short note in the status bar that a command did its work.
    void Note(const QString& text);

    ModalSeam& seam_;
    TForm2* form2_ = nullptr;
    TForm3* form3_ = nullptr;
    TForm4* form4_ = nullptr;
    SolveRun::Solver solver_;
    std::unique_ptr<SolveRun> run_;
    // The task as typed when the running solve started; its record is replayed onto it.
    QWidget* focusBeforeRun_ = nullptr;
    QList<QAction*> commands_;
    QString folder_; // empty: the current directory

    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QRadioButton* Button1Maks = nullptr;
    QRadioButton* Button2Min = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QLabel* Label13 = nullptr;
    // In Label13's place while the results on view are an earlier task's.
    QLabel* earlierResults_ = nullptr;
    LiveSolve* live_ = nullptr;
    // The last solve that got past its start, whole, for "&Grafik", its export and the
    // study; with the true optimum of its task and the explanation of its ending.
    std::optional<Run> lastRun_;
    EndingReport lastEnding_;
    GrafikWindow* grafik_ = nullptr;
    CheckWindow* check_ = nullptr;
    PracticeWindow* practice_ = nullptr;
    ExerciseDialog* exercises_ = nullptr; // made when first opened
    GradeWindow* grade_ = nullptr;        // made when first opened
};

} // namespace gradijent
