#pragma once

#include "analysis/check/working_check.hpp"
#include "analysis/check/working_sheet.hpp"
#include "solver/run.hpp"
#include "solver/solve.hpp"
#include "solver/task.hpp"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QTableWidget;
class QTextBrowser;

namespace gradijent {

class BackgroundJob;
class ModalSeam;
class SolveRun;

// "Provjeri moj rad": a table with the run's columns and one row per point, which the
// student fills with the numbers of their hand working. Each number turns green
// (tacno), red (pogresno) or amber (dosljedno: right from their own earlier numbers),
// with the right number in its tooltip; beside the table the working of the first
// wrong number with its faulty spot marked. The table is saved to and loaded from a
// CSV file and printed to PDF as a marked sheet. The check runs beside the window, so a
// long working never stops the typing; the colours follow once it ends.
class CheckWindow : public QWidget {
    Q_OBJECT
  public:
    explicit CheckWindow(ModalSeam& seam, QWidget* parent = nullptr);
    ~CheckWindow() override;

    // The table is kept per task: the same task again shows the window with the numbers as
    // they are, without a new solve; another task asks first when the table holds numbers.
    // With a store the typed numbers are kept there as they change, and a task's table
    // comes back from it when the task is opened again, also in a later session.
    // Solves the task beside the window (a progress box with "Prekini" after half a
    // second), then shows an empty table for its run and emits Opened(true). A run without
    // a start point shows its message through the seam; it and a stopped solve emit
    // Opened(false). A request while a solve runs is passed over.
    void Open(const Task& task);
    bool Opening() const { return solve_ != nullptr; }
    // Opens the task as Open does, with the given working in the table instead of the one
    // kept; never asks, since the working is not the user's own (a student's, graded).
    void OpenWorking(const Task& task, WorkingSheet sheet);
    // The solve that Open runs on its worker thread; tests give a longer one.
    void SetSolver(std::function<Run(const Task&, const SolveOptions&)> solver) {
        solver_ = std::move(solver);
    }

    // The folder where the tables are kept per task; empty (as at the start) keeps none.
    void SetStoreFolder(const QString& folder) { storeFolder_ = folder; }

    bool LoadCsv(const QString& path);
    bool SaveCsv(const QString& path);
    bool PrintPdf(const QString& path);

    void UcitajClick();
    void SnimiClick();
    void StampajClick();

    QTableWidget* Table() const { return table_; }
    QLineEdit* Tolerance() const { return tolerance_; }
    // The verdicts of the table as last checked; Checking() while a newer check runs.
    const WorkingCheck& Check() const { return check_; }
    bool Checking() const { return job_ != nullptr; }
    // The working beside the table as plain text, the marked piece between [ and ].
    QString WorkingText() const;

  signals:
    void Opened(bool shown);

  private:
    void StartSolve(const Task& task);
    void SolveFinished();
    // Keeps the table as it is for the task shown, when there is a store.
    void KeepTable() const;
    // Asks for a check of the table as it is now: started at once, or after the one running.
    void Recheck();
    void StartCheck();
    void ShowCheck(bool toleranceRead);
    // The check of the table as it is now, waited for here where a newer one is due.
    const WorkingCheck& CurrentCheck();
    WorkingSheet SheetOfTable() const;
    void ShowSheet(const WorkingSheet& sheet);
    void ShowWorking();
    // The table cell of a row and a judged column.
    int ColumnOf(CheckColumn column) const { return static_cast<int>(column) + 1; }

    ModalSeam& seam_;
    std::shared_ptr<const Run> run_;
    WorkingCheck check_;
    BackgroundJob* job_ = nullptr;
    std::function<Run(const Task&, const SolveOptions&)> solver_;
    std::unique_ptr<SolveRun> solve_;   // the solve of the task being opened
    bool placed_ = false;               // placed on the screen at its first showing
    bool dirty_ = false;                // the table changed after the running check took it
    QString storeFolder_;               // where tables are kept per task; empty: not kept
    Task opening_;                      // the task the running solve is for
    Task shown_;                        // the task of the table, as it was asked for
    std::optional<WorkingSheet> given_; // the working OpenWorking puts into the table
    QLabel* task_ = nullptr;
    QLineEdit* tolerance_ = nullptr;
    QLabel* summary_ = nullptr;
    QTableWidget* table_ = nullptr;
    QTextBrowser* working_ = nullptr;
};

} // namespace gradijent
