#pragma once

#include "solver/iteration_history.hpp"
#include "solver/procedure_text.hpp"
#include "solver/solve.hpp"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTableView;

namespace gradijent {

class HistoryPlot;
class ModalSeam;
class HistoryTableModel;
class ProcedureWindow;
class WorkingPane;

// "Grafik i tabela iteracija": the whole run of the last solve as a contour plot with
// its path, the line about the solution under it, and a table of every iteration, with
// the plot saved as PNG and the table exported as CSV. Beside the table, the working of
// the iteration of the selected row, picked out on the plot; the working of every
// iteration in a window of its own, and exported as text or PDF.
class GrafikWindow : public QWidget {
    Q_OBJECT
  public:
    // The save dialogs and the error box go through the seam.
    explicit GrafikWindow(ModalSeam& seam, QWidget* parent = nullptr);
    ~GrafikWindow() override;

    // Keeps a copy of the run and shows it in the plot, the line and the table. The
    // outcome tells whether the last point is a solution or where the run stopped.
    // The task and result fields are those of the export's heading and ending.
    void SetHistory(const IterationHistory& history, SolveOutcome outcome = SolveOutcome::Ended,
                    ProcedureTask task = {});
    // SetHistory, then shows the window and brings it to the front.
    void ShowHistory(const IterationHistory& history, SolveOutcome outcome = SolveOutcome::Ended,
                     ProcedureTask task = {});

    const IterationHistory& History() const { return *history_; }

    void SnimiSlikuClick();
    void IzveziCsvClick();
    void CijeliPostupakClick();
    void IzveziPostupakClick();

    // Shows the working of the row's iteration and picks it out on the plot: row k >= 1
    // is the iteration that reached point k, row 0 the start point.
    void ShowRow(int row);
    WorkingPane& Working() { return *working_; }
    ProcedureWindow* Procedure() { return procedure_; }

  private:
    void BuildTable();
    // The range of iterations to export, asked in a small dialog; false when cancelled.
    bool AskRange(long& first, long& last);
    // Asks for a file name and writes the bytes; the error box when writing fails.
    void SaveAs(const QString& caption, const QString& suggested, const QString& filter,
                const QString& suffix, const std::function<QByteArray()>& bytes);

    std::shared_ptr<const IterationHistory> history_;
    ModalSeam& seam_;
    HistoryPlot* plot_ = nullptr;
    QLabel* solutionLine_ = nullptr;
    QTableView* table_ = nullptr;
    HistoryTableModel* model_ = nullptr;
    WorkingPane* working_ = nullptr;
    ProcedureWindow* procedure_ = nullptr;
    ProcedureTask task_;
    QPushButton* snimiSliku_ = nullptr;
    QPushButton* izveziCsv_ = nullptr;
    QPushButton* cijeliPostupak_ = nullptr;
    QPushButton* izveziPostupak_ = nullptr;
};

} // namespace gradijent
