/*
 * Shows one solve's iterations as a plot with its path, a table, a stepper and the worked steps of
 * the chosen iteration, with a second tab for the study of K. A run comes in through ShowRunOf,
 * and ShowHistoryOf swaps the shared history_ and refills the views from it. A row chosen in one
 * view goes through SelectRow, which spreads it to the others while selecting_ stops the echoes;
 * the plot keeps the chosen row. Pictures, tables and procedures are saved through SaveAs, with
 * the dialogs run by the seam. The widgets must be built before the first ShowHistoryOf, which
 * touches nearly all of them.
 */
#include "app/grafik/grafik_window.hpp"

#include "analysis/procedure/iteration_working.hpp"
#include "app/grafik/history_plot.hpp"
#include "app/grafik/history_table.hpp"
#include "app/grafik/live_controls.hpp"
#include "app/grafik/working_pane.hpp"
#include "app/procedure/procedure_export_job.hpp"
#include "app/procedure/procedure_window.hpp"
#include "app/solve_run.hpp"
#include "app/study/study_panel.hpp"
#include "app/whole_file.hpp"
#include "forms/modal_seam.hpp"
#include "forms/text_bridge.hpp"
#include "forms/window_placement.hpp"
#include "geometry/plot_scene.hpp"
#include "poly/numbers.hpp"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QImage>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <sstream>
#include <vector>

namespace gradijent {

namespace {
// The rows whose cell texts size the columns.
constexpr int kSizingFirstRows = 200;
constexpr int kSizingLastRows = 50;

// A whole animation takes about this long, however many rows the run has.
constexpr int kAnimationMs = 4000;
// The floor of the timer's interval. 100 rows give 4000 / 100 = 40 ms a row; from 267 rows on the
// quotient falls under 15, so this value holds and AnimationStep's stride takes over the speeding
// up.
constexpr int kFastestFrameMs = 15;

// The table as the CSV export writes it.
QByteArray HistoryCsvBytes(const IterationHistory& history, const TableDialect& dialect) {
    // The whole table is built in memory first, so WriteWholeFile gets the finished contents in
    // one piece. The QByteArray makes its own copy, so it outlives the local string.
    std::ostringstream out;
    WriteHistoryCsv(history, out, dialect);
    const std::string text = out.str();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The image as a PNG file's contents.
QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The name with ".suffix" added when it has no suffix of its own.
QString WithSuffix(const QString& fileName, const QString& suffix) {
    // "iteracije" with "csv" becomes "iteracije.csv", while "iteracije.txt" stays as typed. The
    // suffix is whatever follows the last dot, so "proba.2" also counts as having one. An empty
    // name stays empty.
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty()) {
        return fileName;
    }
    return fileName + "." + suffix;
}

// The table of the points first-1..last for the PDF, cells as the table shows them.
TextTable TableRows(const IterationHistory& history, long first, long last) {
    TextTable table;
    // The titles are the first row of the result, so an empty history still gives a table with its
    // heading.
    const auto& titles = HistoryColumnTitles();
    table.emplace_back(titles.begin(), titles.end());
    // Iteration n leads from point n-1 to point n, and the row index is the point's number.
    // Iterations 1..3 therefore need rows 0..3, one row more than there are iterations. The end is
    // held to the last row there is; with no rows it is -1 and the loop does not run.
    const long end = std::min<long>(last, static_cast<long>(history.rows.size()) - 1);
    for (long k = std::max(first - 1, 0L); k <= end; ++k) {
        std::vector<std::string> cells;
        for (int c = 0; c < kHistoryColumnCount; ++c) {
            cells.push_back(HistoryCellText(history.rows[static_cast<std::size_t>(k)],
                                            static_cast<HistoryColumn>(c)));
        }
        table.push_back(std::move(cells));
    }
    return table;
}

// The plane point under the cursor, in the log's number format.
QString CursorText(QPointF point) {
    return ToQt("X=" + NumberText(static_cast<float>(point.x())) +
                " ; Y=" + NumberText(static_cast<float>(point.y())));
}

// The line under the plot (the solution and the true optimum) as lines of the export.
std::vector<std::string> NoteLines(const QString& note) {
    // Undoes the "\n" that ShowHistoryOf puts between the solution and the reference line; blank
    // lines are dropped.
    std::vector<std::string> lines;
    for (const QString& line : note.split('\n', Qt::SkipEmptyParts))
        lines.push_back(ToCore(line));
    return lines;
}

} // namespace

// history_ starts as an empty history rather than null, since the methods here dereference it
// without a check. The order of building matters: plot_ comes before BuildStepper, which connects
// to it, and BuildTable before the stack that holds table_. Widgets without a parent here get one
// from the layout, splitter or tab they are put in.
GrafikWindow::GrafikWindow(ModalSeam& seam, QWidget* parent)
    : QWidget(parent, Qt::Window), history_(std::make_shared<IterationHistory>()), seam_(seam) {
    setObjectName("GrafikWindow");
    setWindowTitle("Grafik i tabela iteracija");
    resize(900, 600);

    plot_ = new HistoryPlot;
    solutionLine_ = new QLabel;
    solutionLine_->setObjectName("SolutionLine");
    // Plain text keeps a "<" in the line from being read as markup.
    solutionLine_->setTextFormat(Qt::PlainText);
    solutionLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Without wrapping, a long solution line would set the least width of the whole window.
    solutionLine_->setWordWrap(true);

    auto* top = new QWidget;
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(plot_, 1);
    topLayout->addWidget(BuildStepper());
    live_ = new LiveControls;
    topLayout->addWidget(live_);
    topLayout->addWidget(solutionLine_);
    // Signal to signal: the plot's drag is passed on unchanged, and whoever listens to this window
    // does the solving.
    connect(plot_, &HistoryPlot::StartDragged, this, &GrafikWindow::StartDragged);

    BuildTable();
    emptyState_ =
        new QLabel("Nema izracunavanja za prikaz.\nUnesite zadatak i izaberite \"Izracunaj\".");
    emptyState_->setObjectName("EmptyState");
    emptyState_->setAlignment(Qt::AlignCenter);
    emptyState_->setWordWrap(true);
    tableOrEmpty_ = new QStackedWidget;
    tableOrEmpty_->addWidget(table_);
    tableOrEmpty_->addWidget(emptyState_);
    working_ = new WorkingPane;
    working_->setObjectName("WorkingPane");
    auto* bottom = new QSplitter(Qt::Horizontal);
    bottom->setObjectName("TableWorkingSplitter");
    bottom->addWidget(tableOrEmpty_);
    bottom->addWidget(working_);
    bottom->setStretchFactor(0, 3);
    bottom->setStretchFactor(1, 2);
    // Keeps a dragged handle from squeezing the table or the working to nothing.
    bottom->setChildrenCollapsible(false);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName("GrafikSplitter");
    splitter->addWidget(top);
    splitter->addWidget(bottom);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setChildrenCollapsible(false);

    snimiSliku_ = new QPushButton("&Snimi sliku...");
    snimiSliku_->setObjectName("SnimiSlikuButton");
    izveziCsv_ = new QPushButton("Izvezi CS&V...");
    izveziCsv_->setObjectName("IzveziCsvButton");
    izveziCsvTackaZarez_ = new QPushButton("Izve&zi CSV (;)...");
    izveziCsvTackaZarez_->setObjectName("IzveziCsvTackaZarezButton");
    izveziCsvTackaZarez_->setToolTip("Tacka-zarez izmedu kolona i decimalni zarez, za tabele "
                                     "sa bosanskim ili hrvatskim postavkama");
    connect(snimiSliku_, &QPushButton::clicked, this, [this] { SnimiSlikuClick(); });
    connect(izveziCsv_, &QPushButton::clicked, this, [this] { IzveziCsvClick(); });
    connect(izveziCsvTackaZarez_, &QPushButton::clicked, this,
            [this] { IzveziCsvTackaZarezClick(); });

    cijeliPostupak_ = new QPushButton("&Cijeli postupak");
    cijeliPostupak_->setObjectName("CijeliPostupakButton");
    izveziPostupak_ = new QPushButton("&Izvezi postupak...");
    izveziPostupak_->setObjectName("IzveziPostupakButton");
    connect(cijeliPostupak_, &QPushButton::clicked, this, [this] { CijeliPostupakClick(); });
    connect(izveziPostupak_, &QPushButton::clicked, this, [this] { IzveziPostupakClick(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cijeliPostupak_);
    buttons->addWidget(izveziPostupak_);
    buttons->addStretch(1);
    buttons->addWidget(snimiSliku_);
    buttons->addWidget(izveziCsv_);
    buttons->addWidget(izveziCsvTackaZarez_);

    // Closing hides the window, so Escape also goes through hideEvent, which saves the placement
    // and hides the procedure window.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    connect(plot_, &HistoryPlot::RowClicked, this, [this](int row) { SelectRow(row); });

    auto* runPage = new QWidget;
    runPage->setObjectName("RunPage");
    auto* layout = new QVBoxLayout(runPage);
    // The tab's frame already sets the page off; a slim margin keeps a window at twice the
    // scale inside a small screen.
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    study_ = new StudyPanel(seam_);
    // The study scrolls within its tab rather than making the whole window taller.
    studyPage_ = new QScrollArea;
    studyPage_->setObjectName("StudyPage");
    studyPage_->setWidgetResizable(true);
    studyPage_->setFrameShape(QFrame::NoFrame);
    studyPage_->setWidget(study_);
    tabs_ = new QTabWidget;
    tabs_->setObjectName("GrafikTabs");
    tabs_->addTab(runPage, "Grafik i tabela");
    tabs_->addTab(studyPage_, "Uticaj konstante K");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(tabs_);

    // Must stay last: it uses the plot, the table and its model, the working pane, the stepper and
    // the buttons. With no rows it shows the empty state and disables the controls that need a
    // point.
    ShowHistoryOf(IterationHistory{}, EndingReason::Converged, {}, {}, false);
}

// Nothing is deleted by hand: the widgets, the table model, the timer and the procedure window are
// children of this window, directly or through other widgets, and Qt deletes them with it.
GrafikWindow::~GrafikWindow() = default;

// The tab holds the scroll area, not the study itself, so studyPage_ is the widget to name here;
// the tab widget would not know study_.
void GrafikWindow::ShowStudyTab() {
    tabs_->setCurrentWidget(studyPage_);
}

// A spontaneous event comes from the window system, as when the window is minimised; then the
// placement is not saved and the procedure window is left alone. "grafik" must match the key that
// ShowWindow gives PlaceWindow.
void GrafikWindow::hideEvent(QHideEvent* event) {
    // The procedure is of the run this window shows; it does not outlive it on screen.
    if (!event->spontaneous()) {
        RememberPlacement(*this, "grafik");
        if (procedure_ != nullptr)
            procedure_->hide();
    }
    QWidget::hideEvent(event);
}

void GrafikWindow::BuildTable() {
    model_ = new HistoryTableModel(this);
    table_ = new QTableView;
    table_->setObjectName("HistoryTable");
    table_->setModel(model_);
    table_->setWordWrap(false);
    table_->setAlternatingRowColors(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();

    // Fixed row heights: a view that measured its rows would read every row of a long run.
    const QFontMetrics metrics(table_->font());
    QHeaderView* rows = table_->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(metrics.height() + 6);
    QHeaderView* columns = table_->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    // The last column, the count of terms, is as wide as its title and numbers.
    columns->setStretchLastSection(false);

    auto* copy = new QShortcut(QKeySequence::Copy, table_);
    // The shortcut works while the table or a child of it has the focus, so the copy keys stay
    // free for text selected elsewhere, such as in the solution line.
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this, [this] { CopySelectedRows(); });
    // Must come after setModel, which gives the view a new selection model; a connection to the
    // earlier one would hear nothing. An invalid index means no current row and is passed on as
    // -1.
    connect(
        table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current) { SelectRow(current.isValid() ? current.row() : -1); });
}

// Needs plot_ to exist, as the cursor read-out and the penalty toggle are connected to it. The
// slider's value is the row number; its maximum is set by ShowHistoryOf with each history.
QWidget* GrafikWindow::BuildStepper() {
    previous_ = new QPushButton("<");
    previous_->setObjectName("PreviousButton");
    previous_->setToolTip("Prethodna iteracija (Alt+Lijevo)");
    previous_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    next_ = new QPushButton(">");
    next_->setObjectName("NextButton");
    next_->setToolTip("Sljedeca iteracija (Alt+Desno)");
    next_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    for (QPushButton* button : {previous_, next_}) {
        button->setFixedWidth(button->fontMetrics().horizontalAdvance("<<") + 16);
    }
    slider_ = new QSlider(Qt::Horizontal);
    slider_->setObjectName("IterationSlider");
    slider_->setMinimum(0);
    // At Grafik's least size the slider still has room to slide.
    slider_->setMinimumWidth(slider_->fontMetrics().averageCharWidth() * 16);
    animiraj_ = new QPushButton("&Animiraj");
    animiraj_->setObjectName("AnimirajButton");
    penalised_ = new QCheckBox("&F sa kaznama");
    penalised_->setObjectName("PenalisedToggle");
    penalised_->setToolTip("Izohipse funkcije cilja sa kaznama dodanim do odabrane iteracije");
    animation_ = new QTimer(this);
    cursorReadout_ = new QLabel;
    cursorReadout_->setObjectName("CursorReadout");
    cursorReadout_->setToolTip("Koordinate tacke grafika ispod pokazivaca");
    // As wide as the widest read-out, so the row does not jump as the mouse moves.
    cursorReadout_->setMinimumWidth(
        cursorReadout_->fontMetrics().horizontalAdvance("X=-00000.00000 ; Y=-00000.00000"));
    // An empty optional means there is no point to show, and the read-out is cleared.
    connect(plot_, &HistoryPlot::CursorMoved, this, [this](std::optional<QPointF> point) {
        cursorReadout_->setText(point ? CursorText(*point) : QString());
    });

    // With nothing selected the row is -1, and max(0, -2) selects row 0; on row 0 the button stays
    // there.
    connect(previous_, &QPushButton::clicked, this,
            [this] { SelectRow(std::max(0, SelectedRow() - 1)); });
    connect(next_, &QPushButton::clicked, this, [this] {
        // With nothing selected this gives row 0, and on the last row it stays. The size is cast
        // to int before the subtraction, so an empty history gives -1 and not a huge unsigned
        // number.
        SelectRow(std::min(static_cast<int>(history_->rows.size()) - 1, SelectedRow() + 1));
    });
    // Fires for setValue from code as well as for the user's drag; the echo of ShowSelection's own
    // setValue is dropped by selecting_.
    connect(slider_, &QSlider::valueChanged, this, [this](int row) { SelectRow(row); });
    connect(animiraj_, &QPushButton::clicked, this, [this] { AnimirajClick(); });
    connect(animation_, &QTimer::timeout, this, [this] { AnimationStep(); });
    connect(penalised_, &QCheckBox::toggled, plot_, &HistoryPlot::SetPenalised);

    auto* stepper = new QWidget;
    stepper->setObjectName("Stepper");
    auto* layout = new QHBoxLayout(stepper);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(previous_);
    layout->addWidget(slider_, 1);
    layout->addWidget(next_);
    layout->addWidget(animiraj_);
    layout->addWidget(penalised_);
    layout->addWidget(cursorReadout_);
    return stepper;
}

// The plot holds the selection and the window keeps no copy, so ShowSelection has to update the
// plot for the stepper and the animation to move on.
int GrafikWindow::SelectedRow() const {
    return plot_->SelectedRow();
}

// Moving one view makes it report a change of its own. A click on table row 5 calls this,
// ShowSelection moves the slider to 5, and the slider calls this again with 5; that inner call
// returns at once. A row outside the history becomes -1, no selection.
void GrafikWindow::SelectRow(int row) {
    if (selecting_)
        return;
    selecting_ = true;
    ShowSelection(row >= 0 && row < static_cast<int>(history_->rows.size()) ? row : -1);
    selecting_ = false;
}

void GrafikWindow::ShowSelection(int row) {
    plot_->SelectRow(row);
    ShowWorking(row);
    // The slider has no position for "none", so -1 is shown as 0.
    slider_->setValue(std::max(row, 0));
    if (row < 0) {
        // This removes the highlight but leaves the table's current index where it was.
        table_->clearSelection();
        return;
    }
    if (table_->currentIndex().row() != row)
        table_->setCurrentIndex(model_->index(row, 0));
    // Needed even when the row is already current: after clearSelection a row can be current
    // without being highlighted.
    table_->selectRow(row);
    table_->scrollTo(model_->index(row, 0));
}

void GrafikWindow::AnimirajClick() {
    if (animation_->isActive()) {
        StopAnimation();
        return;
    }
    const int rows = static_cast<int>(history_->rows.size());
    // Also guards the division by rows below.
    if (rows == 0)
        return;
    // With no selection, or on the last row, there is nothing ahead to play, so it begins again at
    // the start; otherwise it goes on from the selected row.
    if (SelectedRow() < 0 || SelectedRow() >= rows - 1)
        SelectRow(0);
    animiraj_->setText("Z&austavi");
    animation_->start(std::max(kFastestFrameMs, kAnimationMs / rows));
}

// May be called when nothing is playing, as ShowHistoryOf does for each history it shows; stopping
// an idle timer does nothing.
void GrafikWindow::StopAnimation() {
    animation_->stop();
    animiraj_->setText("&Animiraj");
}

void GrafikWindow::AnimationStep() {
    // With 1000 rows the stride is 1000 * 15 / 4000 = 3 rows each 15 ms, about 5 seconds in all,
    // since the division rounds down. Under 534 rows it is 1.
    const int last = static_cast<int>(history_->rows.size()) - 1;
    // A long run advances several rows a frame, so the whole path plays in about the same time.
    const int stride = std::max(1, (last + 1) * kFastestFrameMs / kAnimationMs);
    // Counts on from the row selected now, so a row picked by the user while it plays becomes the
    // new place to go on from. The min makes the final, shorter step land exactly on the last row.
    SelectRow(std::min(last, SelectedRow() + stride));
    if (SelectedRow() >= last) {
        StopAnimation();
    }
}

void GrafikWindow::CopySelectedRows() {
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(index.row()));
    // With nothing selected the clipboard keeps what it had.
    if (rows.empty())
        return;
    // The selection model promises no order, so the rows are sorted to be copied as the table
    // lists them.
    std::sort(rows.begin(), rows.end());
    std::ostringstream out;
    WriteHistoryRows(*history_, rows, out, kTabRows);
    QApplication::clipboard()->setText(QString::fromStdString(out.str()));
}

// The work shared by a new run, a live run and the empty start. keepView is handed to the plot and
// also leaves the penalty toggle as it is; otherwise unchecking the box tells the plot through its
// toggled signal. The row selection starts afresh in both cases.
void GrafikWindow::ShowHistoryOf(const IterationHistory& history, EndingReason reason,
                                 ProcedureTask task, const EndingReport& ending, bool keepView) {
    // A new object takes the place of the old one instead of overwriting it, so whoever still
    // holds the earlier pointer goes on reading the earlier run unchanged.
    history_ = std::make_shared<const IterationHistory>(history);
    task_ = std::move(task);
    // A new run starts from the user's own objective; a live one keeps the landscape shown.
    if (!keepView)
        penalised_->setChecked(false);
    plot_->SetHistory(history_, keepView);
    const ReferenceOptimum& optimum = ending.optimum;
    if (ending.task && optimum.status == ReferenceStatus::Optimum) {
        // The plot works in doubles; a Single keeps the marker within a pixel.
        plot_->SetOptimum(QPointF(static_cast<float>(optimum.x), static_cast<float>(optimum.y)));
    }
    model_->SetHistory(history_);
    // After the model has its new history, since the widths are taken from the cells it now gives.
    FitColumnsToSample(*table_, kSizingFirstRows, kSizingLastRows);
    std::string line = geometry::SolutionLine(*history_, reason);
    if (!ending.referenceLine.empty())
        line += "\n" + ending.referenceLine;
    solutionLine_->setText(QString::fromStdString(line));
    const bool any = !history_->rows.empty();
    // The procedure window still holds the previous run; CijeliPostupakClick gives it a new
    // document before showing it again.
    if (procedure_ != nullptr) {
        procedure_->hide();
    }
    ShowWorking(-1);
    // The cast gives both branches one type, as QTableView* and QLabel* do not convert to each
    // other.
    tableOrEmpty_->setCurrentWidget(any ? static_cast<QWidget*>(table_) : emptyState_);
    // A timer left running would go on stepping through the rows of the new run.
    StopAnimation();
    // Without a point there is nothing to save, export, show or step through.
    for (QWidget* control : std::initializer_list<QWidget*>{
             snimiSliku_, izveziCsv_, izveziCsvTackaZarez_, cijeliPostupak_, izveziPostupak_,
             slider_, previous_, next_, animiraj_, penalised_})
        control->setEnabled(any);
    {
        // Lowering the maximum can move the value, and setValue(0) can too; either would reach
        // SelectRow and select a row nobody chose. An empty history gives a maximum of 0, not -1.
        const QSignalBlocker quiet(slider_);
        slider_->setMaximum(std::max(0, static_cast<int>(history_->rows.size()) - 1));
        slider_->setValue(0);
    }
}

void GrafikWindow::SetRun(const Run& run, const EndingReport& ending) {
    ShowRunOf(run, ending, false);
}

void GrafikWindow::SetLiveRun(const Run& run, const EndingReport& ending) {
    ShowRunOf(run, ending, true);
}

// Hands the run to its three users: the history views, the live line and the study. The study gets
// its task for live solves too, so it follows the point being dragged.
void GrafikWindow::ShowRunOf(const Run& run, const EndingReport& ending, bool keepView) {
    ShowHistoryOf(run.history, run.ending.reason, ProcedureTaskOf(run), ending, keepView);
    // The line tells of live solves only; a solve of the main window said its own in boxes.
    if (!keepView)
        live_->ShowStatus(QString());
    // The study solves with its own constants, so the run's own K is no part of its task.
    Task studied = run.task;
    studied.constant.clear();
    study_->SetTask(studied);
}

void GrafikWindow::ShowRun(const Run& run, const EndingReport& ending) {
    SetRun(run, ending);
    ShowWindow();
}

void GrafikWindow::ShowWindow() {
    // Later showings skip this, so a window the user has moved is not put back.
    if (!placed_) {
        PlaceWindow(*this, "grafik", QSize(900, 600));
        placed_ = true;
    }
    show();
    // show() does nothing for a window already visible behind others, so raising and activating
    // are separate steps.
    raise();
    activateWindow();
}

// The picture is drawn when the file is written, after the name is chosen, and at the plot's
// present size on the screen.
void GrafikWindow::SnimiSlikuClick() {
    SaveAs("Snimi sliku", "grafik.png", "PNG slike (*.png)", "png", [this](const QString& file) {
        return WriteWholeFile(file, PngBytes(plot_->RenderRun(plot_->width(), plot_->height())));
    });
}

void GrafikWindow::IzveziCsvClick() {
    SaveAs("Izvezi CSV", "iteracije.csv", "CSV datoteke (*.csv)", "csv",
           [this](const QString& file) {
               return WriteWholeFile(file, HistoryCsvBytes(*history_, kCommaCsv));
           });
}

void GrafikWindow::IzveziCsvTackaZarezClick() {
    SaveAs("Izvezi CSV (;)", "iteracije.csv", "CSV (;) datoteke (*.csv)", "csv",
           [this](const QString& file) {
               return WriteWholeFile(file, HistoryCsvBytes(*history_, kSemicolonCsv));
           });
}

// The order is: choose, complete the name, write, report. An empty choice means the dialog was
// cancelled and ends quietly; a false from write brings the error box and no signal.
void GrafikWindow::SaveAs(const QString& caption, const QString& suggested, const QString& filter,
                          const QString& suffix, const std::function<bool(const QString&)>& write) {
    const QString chosen = seam_.ChooseSaveFile(this, caption, suggested, filter);
    if (chosen.isEmpty()) {
        return;
    }
    const QString fileName = WithSuffix(chosen, suffix);
    if (!write(fileName)) {
        seam_.ShowError("Datoteka nije snimljena:\n" + fileName, this);
        return;
    }
    emit Exported(fileName);
}

void GrafikWindow::ShowWorking(int row) {
    const IterationHistory& history = *history_;
    const long count = IterationCount(history);
    // A history with a single point can have a row but no iteration, hence the separate test of
    // count.
    if (row < 0 || row >= static_cast<int>(history.rows.size()) || count == 0) {
        working_->ShowNote(QString(), "Izaberite red tabele.");
        return;
    }
    // The iteration that leaves the row's point, as the plot rings the point and draws
    // that move; the last point shows the iteration that reached it and its ending.
    const long k = history.rows[static_cast<std::size_t>(row)].left ? row + 1 : row;
    const QString title = QString("Iteracija %1").arg(k);
    try {
        working_->ShowLines(title, WorkingLines(WorkingOfIteration(history, k), history));
    } catch (const std::exception&) {
        // A history that no run of the method wrote (a file, a test) may not add up.
        working_->ShowNote(title, "Postupak ove iteracije nije moguce ponovo izracunati.");
    }
}

// The window is made at the first click and then kept, so its placing happens once, but the
// document is set at each click because the run may have changed since.
void GrafikWindow::CijeliPostupakClick() {
    if (procedure_ == nullptr) {
        procedure_ = new ProcedureWindow(this);
        procedure_->setObjectName("ProcedureWindow");
        // A text too long for the clipboard is offered as the export's text file.
        procedure_->SetOfferFile([this] { OfferProcedureText(); });
        PlaceWindow(*procedure_, "postupak", QSize(760, 600));
    }
    procedure_->SetDocument(ProcedureDocument(task_, history_, 1, IterationCount(*history_)));
    procedure_->show();
    procedure_->raise();
    procedure_->activateWindow();
}

// first and last are written only when the dialog is accepted; after a cancel the caller's values
// stand. The lower bound of 1 keeps the boxes' range valid even for a count of 0.
bool GrafikWindow::AskRange(long& first, long& last) {
    const int count = static_cast<int>(IterationCount(*history_));
    QDialog dialog(this);
    dialog.setObjectName("ExportRangeDialog");
    dialog.setWindowTitle("Izvezi postupak");
    auto* from = new QSpinBox(&dialog);
    from->setObjectName("ExportFrom");
    auto* to = new QSpinBox(&dialog);
    to->setObjectName("ExportTo");
    for (QSpinBox* box : {from, to}) {
        box->setRange(1, std::max(1, count));
    }
    from->setValue(1);
    to->setValue(std::max(1, count));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText("U redu");
    buttons->button(QDialogButtonBox::Cancel)->setText("Odustani");
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow("Od iteracije:", from);
    form->addRow("Do iteracije:", to);
    form->addRow(buttons);
    PlaceDialogOver(dialog, *this);
    if (seam_.Exec(dialog) != QDialog::Accepted) {
        return false;
    }
    // The two boxes may be filled in either order: from 8 to 3 is taken as 3 to 8.
    first = std::min(from->value(), to->value());
    last = std::max(from->value(), to->value());
    return true;
}

void GrafikWindow::IzveziPostupakClick() {
    // exporting_ is set for the length of ExportProcedureFile, so a click arriving while an export
    // runs is passed over instead of starting a second one.
    if (exporting_)
        return;
    long first = 1;
    long last = IterationCount(*history_);
    // With no iterations there is no range to ask for, and the export goes on with 1..0; TableRows
    // then still lists row 0, the start point.
    if (last > 0 && !AskRange(first, last)) {
        return;
    }
    SaveAs("Izvezi postupak", "postupak.pdf", "PDF dokumenti (*.pdf);;Tekst (*.txt)", "pdf",
           [this, first, last](const QString& file) {
               return ExportProcedureFile(file, first, last);
           });
}

void GrafikWindow::OfferProcedureText() {
    if (exporting_)
        return;
    // The limit is counted in characters of two bytes each, and the shift by 20 turns bytes into
    // MB: 1048576 characters would read as 2 MB. The question belongs to the procedure window,
    // where the copy was asked for.
    if (!seam_.Ask("Kopiraj sve",
                   QString("Postupak je veci od %1 MB i nije kopiran. Snimiti ga kao "
                           "tekstualnu datoteku?")
                       .arg(ProcedureWindow::kClipboardChars * 2 >> 20),
                   procedure_)) {
        return;
    }
    // The whole procedure is exported without asking for a range, since it stands in for copying
    // all of it.
    SaveAs("Izvezi postupak", "postupak.txt", "Tekst (*.txt)", "txt", [this](const QString& file) {
        return ExportProcedureFile(file, 1, IterationCount(*history_));
    });
}

bool GrafikWindow::ExportProcedureFile(const QString& file, long first, long last) {
    // A run of thousands of iterations is hundreds of megabytes of working: it is written
    // block by block on the worker, and "Prekini" stops it with nothing written.
    exporting_ = true;
    // The picture, the note and the table are passed as a function, so they are made when the
    // export asks for them and not before. The picture has a fixed size of 900 by 600, whatever
    // the size of the window.
    const ExportResult result = ExportProcedure(
        seam_, this, file, ProcedureDocument(task_, history_, first, last), [this, first, last] {
            return PdfExtras{plot_->RenderRun(900, 600), NoteLines(solutionLine_->text()),
                             TableRows(*history_, first, last)};
        });
    exporting_ = false;
    // Stopped or declined by the user is no error to report.
    return result != ExportResult::Failed;
}

} // namespace gradijent
