/*
 * Shows one run as a plot with a stepper, a solution line and a table, and keeps the plot, slider
 * and table on the same row. Every way of picking a row (plot click, slider, buttons, table,
 * animation) goes through SelectRow, which passes a checked row to ShowSelection; the plot holds
 * the answer to which row is selected. SetHistory replaces the run in all the views at once and
 * stops a playing animation. The exports share SaveAs, which asks for a name, has the bytes made
 * and writes them as a whole file.
 */
#include "app/grafik_window.hpp"

#include "app/history_plot.hpp"
#include "app/history_table.hpp"
#include "forms/modal_seam.hpp"
#include "plot/plot_scene.hpp"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <sstream>
#include <vector>

namespace gradijent {

namespace {
// The rows whose cell texts size the columns.
constexpr int kSizingFirstRows = 200;
constexpr int kSizingLastRows = 50;

// A whole animation takes about this long, however many rows the run has.
constexpr int kAnimationMs = 4000;
// The shortest timer interval. From 267 rows on, kAnimationMs / rows falls below it, so the
// interval stays at 15 ms and AnimationStep makes up for it by skipping rows.
constexpr int kFastestFrameMs = 15;

// The table as the CSV export writes it.
QByteArray HistoryCsvBytes(const IterationHistory& history, const TableDialect& dialect) {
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
    // The empty name of a cancelled dialog stays empty. "iteracije" becomes "iteracije.csv", while
    // a name that already has a suffix, even a different one, is kept as typed.
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty()) {
        return fileName;
    }
    return fileName + "." + suffix;
}

// Writes the whole file or, on any failure, leaves whatever was there before.
bool WriteWholeFile(const QString& fileName, const QByteArray& bytes) {
    // QSaveFile writes to a temporary file and puts it in place of the target only in commit,
    // which is what keeps the old contents on failure.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        // After cancelWriting, commit discards the temporary file instead of renaming it, so a
        // partial write never reaches the target.
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

} // namespace

// history_ starts as an empty run rather than null, because the row handlers and History()
// dereference it without a check.
GrafikWindow::GrafikWindow(ModalSeam& seam, QWidget* parent)
    : QWidget(parent, Qt::Window), history_(std::make_shared<IterationHistory>()), seam_(seam) {
    setObjectName("GrafikWindow");
    setWindowTitle("Grafik i tabela iteracija");
    resize(900, 600);

    // Made before BuildStepper, which connects the penalty box straight to the plot.
    plot_ = new HistoryPlot;
    solutionLine_ = new QLabel;
    solutionLine_->setObjectName("SolutionLine");
    solutionLine_->setTextFormat(Qt::PlainText);
    solutionLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    solutionLine_->setWordWrap(true);

    auto* top = new QWidget;
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(plot_, 1);
    topLayout->addWidget(BuildStepper());
    topLayout->addWidget(solutionLine_);

    BuildTable();
    emptyState_ =
        new QLabel("Nema izracunavanja za prikaz.\nUnesite zadatak i izaberite \"Izracunaj\".");
    emptyState_->setObjectName("EmptyState");
    emptyState_->setAlignment(Qt::AlignCenter);
    emptyState_->setWordWrap(true);
    // The table and the empty notice share one place; SetHistory picks which of them is visible.
    tableOrEmpty_ = new QStackedWidget;
    tableOrEmpty_->addWidget(table_);
    tableOrEmpty_->addWidget(emptyState_);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName("GrafikSplitter");
    splitter->addWidget(top);
    splitter->addWidget(tableOrEmpty_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setChildrenCollapsible(false);

    snimiSliku_ = new QPushButton("Snimi sliku...");
    snimiSliku_->setObjectName("SnimiSlikuButton");
    izveziCsv_ = new QPushButton("Izvezi CSV...");
    izveziCsv_->setObjectName("IzveziCsvButton");
    izveziCsvTackaZarez_ = new QPushButton("Izvezi CSV (;)...");
    izveziCsvTackaZarez_->setObjectName("IzveziCsvTackaZarezButton");
    izveziCsvTackaZarez_->setToolTip("Tacka-zarez izmedu kolona i decimalni zarez, za tabele "
                                     "sa bosanskim ili hrvatskim postavkama");
    connect(snimiSliku_, &QPushButton::clicked, this, [this] { SnimiSlikuClick(); });
    connect(izveziCsv_, &QPushButton::clicked, this, [this] { IzveziCsvClick(); });
    connect(izveziCsvTackaZarez_, &QPushButton::clicked, this,
            [this] { IzveziCsvTackaZarezClick(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(snimiSliku_);
    buttons->addWidget(izveziCsv_);
    buttons->addWidget(izveziCsvTackaZarez_);

    // A plain QWidget does not close on Escape the way a QDialog does, so the shortcut supplies
    // it, wherever in the window the focus is.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    connect(plot_, &HistoryPlot::RowClicked, this, [this](int row) { SelectRow(row); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    // Comes last because SetHistory touches the plot, table, stepper and export buttons, which
    // must all exist by then. The empty run disables the controls and shows the notice.
    SetHistory(IterationHistory{});
}

GrafikWindow::~GrafikWindow() = default;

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

    // Active only while the table or a child of it has the focus, so Ctrl+C in the solution line,
    // whose text can be selected, still copies that text.
    auto* copy = new QShortcut(QKeySequence::Copy, table_);
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this, [this] { CopySelectedRows(); });
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would listen to the wrong one. An invalid current index becomes -1, no row.
    connect(
        table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current) { SelectRow(current.isValid() ? current.row() : -1); });
}

QWidget* GrafikWindow::BuildStepper() {
    previous_ = new QPushButton("<");
    previous_->setObjectName("PreviousButton");
    previous_->setToolTip("Prethodna iteracija");
    next_ = new QPushButton(">");
    next_->setObjectName("NextButton");
    next_->setToolTip("Sljedeca iteracija");
    for (QPushButton* button : {previous_, next_}) {
        button->setFixedWidth(button->fontMetrics().horizontalAdvance("<<") + 16);
    }
    slider_ = new QSlider(Qt::Horizontal);
    slider_->setObjectName("IterationSlider");
    slider_->setMinimum(0);
    animiraj_ = new QPushButton("Animiraj");
    animiraj_->setObjectName("AnimirajButton");
    penalised_ = new QCheckBox("F sa kaznama");
    penalised_->setObjectName("PenalisedToggle");
    penalised_->setToolTip("Izohipse funkcije cilja sa kaznama dodanim do odabrane iteracije");
    animation_ = new QTimer(this);

    // Both buttons clamp to the run. With nothing selected SelectedRow() is -1, so either of them
    // goes to row 0: max(0, -2) here, -1 + 1 for the next button.
    connect(previous_, &QPushButton::clicked, this,
            [this] { SelectRow(std::max(0, SelectedRow() - 1)); });
    connect(next_, &QPushButton::clicked, this, [this] {
        SelectRow(std::min(static_cast<int>(history_->rows.size()) - 1, SelectedRow() + 1));
    });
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
    return stepper;
}

int GrafikWindow::SelectedRow() const {
    return plot_->SelectedRow();
}

// Moving the slider or the table's current row emits signals that call SelectRow again. selecting_
// turns those nested calls away, so one choice updates each view once and the views cannot answer
// each other in a loop. A row outside the run is treated as -1, no selection.
void GrafikWindow::SelectRow(int row) {
    if (selecting_)
        return;
    selecting_ = true;
    ShowSelection(row >= 0 && row < static_cast<int>(history_->rows.size()) ? row : -1);
    selecting_ = false;
}

void GrafikWindow::ShowSelection(int row) {
    plot_->SelectRow(row);
    // A slider has no position for "nothing selected", so it rests at 0 in that case.
    slider_->setValue(std::max(row, 0));
    if (row < 0) {
        table_->clearSelection();
        return;
    }
    // Skipped when the row is already current, as after a click in the table. selectRow below is
    // still needed: clearSelection leaves the current index in place, so the current row may have
    // lost its highlight.
    if (table_->currentIndex().row() != row)
        table_->setCurrentIndex(model_->index(row, 0));
    table_->selectRow(row);
    table_->scrollTo(model_->index(row, 0));
}

// One button starts and stops the animation, and its text names what the next click does.
void GrafikWindow::AnimirajClick() {
    if (animation_->isActive()) {
        animation_->stop();
        animiraj_->setText("Animiraj");
        return;
    }
    const int rows = static_cast<int>(history_->rows.size());
    // Also keeps the division by rows below from dividing by zero.
    if (rows == 0)
        return;
    // With no selection or at the last row, playing starts over; from any other row it goes on
    // from there.
    if (SelectedRow() < 0 || SelectedRow() >= rows - 1)
        SelectRow(0);
    animiraj_->setText("Zaustavi");
    // 100 rows give 4000 / 100 = 40 ms a frame; 1000 rows would give 4 ms and are held at 15.
    animation_->start(std::max(kFastestFrameMs, kAnimationMs / rows));
}

// Starts from the selected row each frame, so a row the user picks during the animation becomes
// the point it continues from. For 1000 rows the stride is 1000 * 15 / 4000 = 3; up to 533 rows it
// is 1. The min makes the last frame land exactly on the final row, where the timer stops.
void GrafikWindow::AnimationStep() {
    const int last = static_cast<int>(history_->rows.size()) - 1;
    // A long run advances several rows a frame, so the whole path plays in about the same time.
    const int stride = std::max(1, (last + 1) * kFastestFrameMs / kAnimationMs);
    SelectRow(std::min(last, SelectedRow() + stride));
    if (SelectedRow() >= last) {
        animation_->stop();
        animiraj_->setText("Animiraj");
    }
}

// With no rows selected the clipboard keeps what it had.
void GrafikWindow::CopySelectedRows() {
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(index.row()));
    if (rows.empty())
        return;
    // The selection model promises no order for its rows; sorting puts them in the order of the
    // iterations.
    std::sort(rows.begin(), rows.end());
    std::ostringstream out;
    WriteHistoryRows(*history_, rows, out, kTabRows);
    QApplication::clipboard()->setText(QString::fromStdString(out.str()));
}

void GrafikWindow::SetHistory(const IterationHistory& history, SolveOutcome outcome,
                              const EndingReport& ending) {
    // One immutable copy is shared by the window, the plot and the table model, so the caller's
    // history may change or go away afterwards.
    history_ = std::make_shared<const IterationHistory>(history);
    plot_->SetHistory(history_);
    const ReferenceOptimum& optimum = ending.optimum;
    if (ending.task && optimum.status == ReferenceStatus::Optimum) {
        // The plot works in doubles; a Single keeps the marker within a pixel.
        plot_->SetOptimum(QPointF(static_cast<float>(optimum.x), static_cast<float>(optimum.y)));
    }
    model_->SetHistory(history_);
    // Needs the new rows in the model already. Only the first and last rows are measured, to keep
    // a long run quick to open.
    FitColumnsToSample(*table_, kSizingFirstRows, kSizingLastRows);
    std::string line = SolutionLine(*history_, outcome);
    if (!ending.referenceLine.empty())
        line += "\n" + ending.referenceLine;
    solutionLine_->setText(QString::fromStdString(line));
    const bool any = !history_->rows.empty();
    snimiSliku_->setEnabled(any);
    izveziCsv_->setEnabled(any);
    izveziCsvTackaZarez_->setEnabled(any);
    // The cast gives both branches of the conditional one type; the table and the label are
    // different widget classes.
    tableOrEmpty_->setCurrentWidget(any ? static_cast<QWidget*>(table_) : emptyState_);
    // Stops an animation of the previous run, whose interval was worked out from that run's row
    // count.
    animation_->stop();
    animiraj_->setText("Animiraj");
    for (QWidget* control :
         std::initializer_list<QWidget*>{slider_, previous_, next_, animiraj_, penalised_})
        control->setEnabled(any);
    {
        // Lowering the maximum may clamp the value, and setValue may change it too; either would
        // emit valueChanged and select a row. Blocking the signals lets the slider go back to 0
        // without making a selection.
        const QSignalBlocker quiet(slider_);
        slider_->setMaximum(std::max(0, static_cast<int>(history_->rows.size()) - 1));
        slider_->setValue(0);
    }
}

void GrafikWindow::ShowHistory(const IterationHistory& history, SolveOutcome outcome,
                               const EndingReport& ending) {
    SetHistory(history, outcome, ending);
    show();
    raise();
    activateWindow();
}

void GrafikWindow::SnimiSlikuClick() {
    // The image has the size the plot has in the window at that moment, so enlarging the window
    // gives a larger picture.
    SaveAs("Snimi sliku", "grafik.png", "PNG slike (*.png)", "png",
           [this] { return PngBytes(plot_->Render(plot_->width(), plot_->height())); });
}

void GrafikWindow::IzveziCsvClick() {
    SaveAs("Izvezi CSV", "iteracije.csv", "CSV datoteke (*.csv)", "csv",
           [this] { return HistoryCsvBytes(*history_, kCommaCsv); });
}

void GrafikWindow::IzveziCsvTackaZarezClick() {
    SaveAs("Izvezi CSV (;)", "iteracije.csv", "CSV (;) datoteke (*.csv)", "csv",
           [this] { return HistoryCsvBytes(*history_, kSemicolonCsv); });
}

// The contents come as a function so that they are made only once a name is chosen: a cancelled
// dialog renders and formats nothing. A failed write is reported with the full name, including any
// suffix added here.
void GrafikWindow::SaveAs(const QString& caption, const QString& suggested, const QString& filter,
                          const QString& suffix, const std::function<QByteArray()>& bytes) {
    const QString chosen = seam_.ChooseSaveFile(this, caption, suggested, filter);
    if (chosen.isEmpty()) {
        return;
    }
    const QString fileName = WithSuffix(chosen, suffix);
    if (!WriteWholeFile(fileName, bytes())) {
        seam_.ShowError("Datoteka nije snimljena:\n" + fileName, this);
    }
}

} // namespace gradijent
