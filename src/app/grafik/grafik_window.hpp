#pragma once

#include "analysis/explain/ending_explanation.hpp"
#include "analysis/procedure/procedure_text.hpp"
#include "solver/iteration_history.hpp"
#include "solver/solve.hpp"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QStackedWidget;
class QScrollArea;
class QTabWidget;
class QTableView;
class QTimer;

namespace gradijent {

class HistoryPlot;
class LiveControls;
class ModalSeam;
class HistoryTableModel;
class ProcedureWindow;
class StudyPanel;
class WorkingPane;

// "Grafik i tabela iteracija": the whole run of the last solve as a contour plot with
// its path, the line about the solution under it, and a table of every iteration, with
// the plot saved as PNG and the table exported as CSV. A row chosen in the table, on the
// plot or with the stepper is shown in all three, and beside the table the working of
// the iteration that leaves its point (of the last iteration for the last point). The
// working of every iteration in a window of its own, and exported as text or PDF.
class GrafikWindow : public QWidget {
    Q_OBJECT
  public:
    // The save dialogs and the error box go through the seam.
    explicit GrafikWindow(ModalSeam& seam, QWidget* parent = nullptr);
    ~GrafikWindow() override;

    // Keeps a copy of a solve's run and shows it whole: its history in the plot, the line
    // and the table (the ending's reason tells whether the last point is a solution or where
    // the run stopped), its task and results in the export's heading and ending, its task
    // in the study. The ending report adds the true optimum to the line and to the plot.
    void SetRun(const Run& run, const EndingReport& ending);
    // The run of a live solve: as SetRun, but the region on view and the landscape shown
    // stay, so the start point being dragged stays under the pointer.
    void SetLiveRun(const Run& run, const EndingReport& ending);
    // SetRun, then shows the window and brings it to the front.
    void ShowRun(const Run& run, const EndingReport& ending);

    const IterationHistory& History() const { return *history_; }

    void SnimiSlikuClick();
    void IzveziCsvClick();
    // The table for spreadsheets with Bosnian or Croatian settings: ";" and ",".
    void IzveziCsvTackaZarezClick();
    // Steps the selection through the rows from the selected one (or the start) to the
    // end; a second click stops it.
    void AnimirajClick();
    // The selected rows of the table, with the titles, tab-separated to the clipboard.
    void CopySelectedRows();
    void CijeliPostupakClick();
    void IzveziPostupakClick();
    // What "Kopiraj sve" offers for a text too long for the clipboard: asks, then exports
    // the whole procedure as a text file.
    void OfferProcedureText();
    WorkingPane& Working() { return *working_; }
    // The tab "Uticaj konstante K": the run's task solved with a list of constants.
    StudyPanel& Study() { return *study_; }
    void ShowStudyTab();
    ProcedureWindow* Procedure() { return procedure_; }
    // The sliders of K and the accuracy and the line of the live solves.
    LiveControls& Live() { return *live_; }
    HistoryPlot& Plot() { return *plot_; }

    // The row chosen in the table, the plot and the stepper at once; -1 for none.
    void SelectRow(int row);
    int SelectedRow() const;

  signals:
    // An export (picture, table or procedure) was written to file.
    void Exported(const QString& file);
    // The start point dragged on the plot to (x, y), as the fields take them.
    void StartDragged(const QString& x, const QString& y);

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    // SetRun's work on the history; keepView for a live run.
    void ShowHistoryOf(const IterationHistory& history, EndingReason reason, ProcedureTask task,
                       const EndingReport& ending, bool keepView);
    void ShowRunOf(const Run& run, const EndingReport& ending, bool keepView);
    void BuildTable();
    QWidget* BuildStepper();
    void AnimationStep();
    // Placed on the screen at its first showing, shown and brought to the front.
    void ShowWindow();
    // The animation stops and its button offers to start it again.
    void StopAnimation();
    void ShowSelection(int row);
    void ShowWorking(int row);
    // The range of iterations to export, asked in a small dialog; false when cancelled.
    bool AskRange(long& first, long& last);
    // Asks for a file name, adds the suffix when it has none, and has `write` write the
    // file; the error box when writing fails.
    void SaveAs(const QString& caption, const QString& suggested, const QString& filter,
                const QString& suffix, const std::function<bool(const QString&)>& write);
    // The procedure of iterations first..last to the file as a background job; false when
    // it could not be written.
    bool ExportProcedureFile(const QString& file, long first, long last);

    std::shared_ptr<const IterationHistory> history_;
    ModalSeam& seam_;
    HistoryPlot* plot_ = nullptr;
    QLabel* solutionLine_ = nullptr;
    QTableView* table_ = nullptr;
    HistoryTableModel* model_ = nullptr;
    QPushButton* snimiSliku_ = nullptr;
    QPushButton* izveziCsv_ = nullptr;
    QPushButton* izveziCsvTackaZarez_ = nullptr;
    QPushButton* cijeliPostupak_ = nullptr;
    QPushButton* izveziPostupak_ = nullptr;
    WorkingPane* working_ = nullptr;
    ProcedureWindow* procedure_ = nullptr;
    ProcedureTask task_;
    QLabel* emptyState_ = nullptr;
    QStackedWidget* tableOrEmpty_ = nullptr;
    QSlider* slider_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* animiraj_ = nullptr;
    QCheckBox* penalised_ = nullptr;
    QLabel* cursorReadout_ = nullptr; // the plane point under the cursor
    LiveControls* live_ = nullptr;
    QTimer* animation_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    StudyPanel* study_ = nullptr;
    QScrollArea* studyPage_ = nullptr; // the study within its tab
    bool placed_ = false;              // placed on the screen at its first showing
    bool exporting_ = false;           // an export of the procedure runs
    bool selecting_ = false;           // one selection change spreads to the others only once
};

} // namespace gradijent
