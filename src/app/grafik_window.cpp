#include "app/grafik_window.hpp"

#include "app/history_plot.hpp"
#include "app/history_table.hpp"
#include "app/procedure_export.hpp"
#include "app/procedure_window.hpp"
#include "app/working_pane.hpp"
#include "forms/modal_seam.hpp"
#include "plot/plot_scene.hpp"
#include "poly/numbers.hpp"
#include "solver/iteration_working.hpp"

#include <QBuffer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <exception>
#include <sstream>

namespace gradijent {

namespace {
// The rows whose cell texts size the columns.
constexpr int kSizingFirstRows = 200;
constexpr int kSizingLastRows = 50;

// The table as the CSV export writes it.
QByteArray HistoryCsvBytes(const IterationHistory& history) {
    std::ostringstream out;
    WriteHistoryCsv(history, out);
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
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty()) {
        return fileName;
    }
    return fileName + "." + suffix;
}

// Writes the whole file or, on any failure, leaves whatever was there before.
bool WriteWholeFile(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

// The lines of the start point: what the log's start block shows of it.
std::vector<std::string> StartLines(const HistoryRow& start) {
    std::vector<std::string> lines = {
        "Pocetna tacka je:",
        "X0=" + NumberText(start.x) + " ; Y0=" + NumberText(start.y),
        "F(X0,Y0)=" + NumberText(start.value),
    };
    if (start.left) {
        lines.push_back("Vrijednost parc. izvoda (gradijenata):");
        lines.push_back("dx=" + NumberText(start.gradX) + " ; dy=" + NumberText(start.gradY));
        lines.push_back("Optimalni pomjeraj h je:");
        lines.push_back("Iz: dF/dh=0 --->>> h=" + NumberText(start.step));
        lines.push_back("Iteracija 1 polazi iz ove tacke.");
    }
    return lines;
}

// The table of the points first-1..last for the PDF, cells as the table shows them.
TextTable TableRows(const IterationHistory& history, long first, long last) {
    TextTable table;
    const auto& titles = HistoryColumnTitles();
    table.emplace_back(titles.begin(), titles.end());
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

} // namespace

GrafikWindow::GrafikWindow(ModalSeam& seam, QWidget* parent)
    : QWidget(parent, Qt::Window), history_(std::make_shared<IterationHistory>()), seam_(seam) {
    setObjectName("GrafikWindow");
    setWindowTitle("Grafik i tabela iteracija");
    resize(900, 600);

    plot_ = new HistoryPlot;
    solutionLine_ = new QLabel;
    solutionLine_->setObjectName("SolutionLine");
    solutionLine_->setTextFormat(Qt::PlainText);
    solutionLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* top = new QWidget;
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(plot_, 1);
    topLayout->addWidget(solutionLine_);

    BuildTable();

    working_ = new WorkingPane;
    working_->setObjectName("WorkingPane");
    auto* bottom = new QSplitter(Qt::Horizontal);
    bottom->setObjectName("TableWorkingSplitter");
    bottom->addWidget(table_);
    bottom->addWidget(working_);
    bottom->setStretchFactor(0, 3);
    bottom->setStretchFactor(1, 2);
    bottom->setChildrenCollapsible(false);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName("GrafikSplitter");
    splitter->addWidget(top);
    splitter->addWidget(bottom);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setChildrenCollapsible(false);

    snimiSliku_ = new QPushButton("Snimi sliku...");
    snimiSliku_->setObjectName("SnimiSlikuButton");
    izveziCsv_ = new QPushButton("Izvezi CSV...");
    izveziCsv_->setObjectName("IzveziCsvButton");
    connect(snimiSliku_, &QPushButton::clicked, this, [this] { SnimiSlikuClick(); });
    connect(izveziCsv_, &QPushButton::clicked, this, [this] { IzveziCsvClick(); });
    cijeliPostupak_ = new QPushButton("Cijeli postupak");
    cijeliPostupak_->setObjectName("CijeliPostupakButton");
    izveziPostupak_ = new QPushButton("Izvezi postupak...");
    izveziPostupak_->setObjectName("IzveziPostupakButton");
    connect(cijeliPostupak_, &QPushButton::clicked, this, [this] { CijeliPostupakClick(); });
    connect(izveziPostupak_, &QPushButton::clicked, this, [this] { IzveziPostupakClick(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cijeliPostupak_);
    buttons->addWidget(izveziPostupak_);
    buttons->addStretch(1);
    buttons->addWidget(snimiSliku_);
    buttons->addWidget(izveziCsv_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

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
    columns->setStretchLastSection(true);

    // Up and Down move the current row, and with it the working shown beside the table.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { ShowRow(current.row()); });
}

void GrafikWindow::SetHistory(const IterationHistory& history, SolveOutcome outcome,
                              ProcedureTask task) {
    history_ = std::make_shared<const IterationHistory>(history);
    task_ = std::move(task);
    plot_->SetHistory(history_);
    model_->SetHistory(history_);
    FitColumnsToSample(*table_, kSizingFirstRows, kSizingLastRows);
    solutionLine_->setText(QString::fromStdString(SolutionLine(*history_, outcome)));
    const bool any = !history_->rows.empty();
    snimiSliku_->setEnabled(any);
    izveziCsv_->setEnabled(any);
    cijeliPostupak_->setEnabled(any);
    izveziPostupak_->setEnabled(any);
    if (procedure_ != nullptr) {
        procedure_->hide();
    }
    // The first iteration, or the start point of a run that made none.
    const int row = history_->rows.size() > 1 ? 1 : 0;
    if (any) {
        table_->setCurrentIndex(model_->index(row, 0));
    }
    ShowRow(any ? row : -1);
}

void GrafikWindow::ShowHistory(const IterationHistory& history, SolveOutcome outcome,
                               ProcedureTask task) {
    SetHistory(history, outcome, std::move(task));
    show();
    raise();
    activateWindow();
}

void GrafikWindow::SnimiSlikuClick() {
    SaveAs("Snimi sliku", "grafik.png", "PNG slike (*.png)", "png",
           [this] { return PngBytes(plot_->Render(plot_->width(), plot_->height())); });
}

void GrafikWindow::IzveziCsvClick() {
    SaveAs("Izvezi CSV", "iteracije.csv", "CSV datoteke (*.csv)", "csv",
           [this] { return HistoryCsvBytes(*history_); });
}

void GrafikWindow::ShowRow(int row) {
    const IterationHistory& history = *history_;
    if (row < 0 || row >= static_cast<int>(history.rows.size())) {
        working_->ShowNote(QString(), "Izaberite red tabele.");
        plot_->SetHighlight(std::nullopt);
        return;
    }
    if (row == 0) {
        const HistoryRow& start = history.rows.front();
        StepHighlight step{{start.x, start.y}, std::nullopt, {0, 0}};
        if (start.left) {
            step.gradient = QPointF(start.gradX, start.gradY);
        }
        if (history.rows.size() > 1) {
            step.to = QPointF(history.rows[1].x, history.rows[1].y);
        }
        working_->ShowLines("Iteracija 0", StartLines(start));
        plot_->SetHighlight(step);
        return;
    }
    const QString title = QString("Iteracija %1").arg(row);
    try {
        const IterationWorking w = WorkingOfIteration(history, row);
        working_->ShowLines(title, WorkingLines(w, history));
        plot_->SetHighlight(
            StepHighlight{{w.fromX, w.fromY}, QPointF(w.toX, w.toY), {w.gradX, w.gradY}});
    } catch (const std::exception&) {
        // A history that no run of the method wrote (a file, a test) may not add up.
        working_->ShowNote(title, "Postupak ove iteracije nije moguce ponovo izracunati.");
        plot_->SetHighlight(std::nullopt);
    }
}

void GrafikWindow::CijeliPostupakClick() {
    if (procedure_ == nullptr) {
        procedure_ = new ProcedureWindow(this);
        procedure_->setObjectName("ProcedureWindow");
    }
    procedure_->SetLines(ProcedureLines(task_, *history_, 1, IterationCount(*history_)));
    procedure_->show();
    procedure_->raise();
    procedure_->activateWindow();
}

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
    if (seam_.Exec(dialog) != QDialog::Accepted) {
        return false;
    }
    first = std::min(from->value(), to->value());
    last = std::max(from->value(), to->value());
    return true;
}

void GrafikWindow::IzveziPostupakClick() {
    long first = 1;
    long last = IterationCount(*history_);
    if (last > 0 && !AskRange(first, last)) {
        return;
    }
    const QString chosen = seam_.ChooseSaveFile(this, "Izvezi postupak", "postupak.pdf",
                                                "PDF dokumenti (*.pdf);;Tekst (*.txt)");
    if (chosen.isEmpty()) {
        return;
    }
    const QString fileName = WithSuffix(chosen, "pdf");
    const std::vector<std::string> lines = ProcedureLines(task_, *history_, first, last);
    bool written = false;
    if (QFileInfo(fileName).suffix().compare("txt", Qt::CaseInsensitive) == 0) {
        written = WriteWholeFile(fileName, ProcedureTextBytes(lines));
    } else {
        written = WriteProcedurePdf(fileName, lines, plot_->Render(900, 600),
                                    TableRows(*history_, first, last));
    }
    if (!written) {
        seam_.ShowError("Datoteka nije snimljena:\n" + fileName, this);
    }
}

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
