#include "app/grafik_window.hpp"

#include "app/history_plot.hpp"
#include "app/history_table.hpp"
#include "forms/modal_seam.hpp"
#include "plot/plot_scene.hpp"

#include <QBuffer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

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

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName("GrafikSplitter");
    splitter->addWidget(top);
    splitter->addWidget(table_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setChildrenCollapsible(false);

    snimiSliku_ = new QPushButton("Snimi sliku...");
    snimiSliku_->setObjectName("SnimiSlikuButton");
    izveziCsv_ = new QPushButton("Izvezi CSV...");
    izveziCsv_->setObjectName("IzveziCsvButton");
    connect(snimiSliku_, &QPushButton::clicked, this, [this] { SnimiSlikuClick(); });
    connect(izveziCsv_, &QPushButton::clicked, this, [this] { IzveziCsvClick(); });

    auto* buttons = new QHBoxLayout;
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
}

void GrafikWindow::SetHistory(const IterationHistory& history, SolveOutcome outcome,
                              const EndingReport& ending) {
    history_ = std::make_shared<const IterationHistory>(history);
    plot_->SetHistory(history_);
    const ReferenceOptimum& optimum = ending.optimum;
    if (ending.task && optimum.status == ReferenceStatus::Optimum) {
        // The plot works in doubles; a Single keeps the marker within a pixel.
        plot_->SetOptimum(QPointF(static_cast<float>(optimum.x), static_cast<float>(optimum.y)));
    }
    model_->SetHistory(history_);
    FitColumnsToSample(*table_, kSizingFirstRows, kSizingLastRows);
    std::string line = SolutionLine(*history_, outcome);
    if (!ending.referenceLine.empty())
        line += "\n" + ending.referenceLine;
    solutionLine_->setText(QString::fromStdString(line));
    const bool any = !history_->rows.empty();
    snimiSliku_->setEnabled(any);
    izveziCsv_->setEnabled(any);
}

void GrafikWindow::ShowHistory(const IterationHistory& history, SolveOutcome outcome,
                               const EndingReport& ending) {
    SetHistory(history, outcome, ending);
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
