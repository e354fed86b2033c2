/*
 * Builds the window that shows one iteration history as a plot, a line of text and a table, and
 * that saves the plot as PNG or the table as CSV. The constructor makes the widgets with the help
 * of BuildTable, and SetHistory fills them from one shared copy of the history; ShowHistory does
 * the same and then brings the window to the front. Both buttons go through SaveAs, which asks for
 * a name through seam_, completes it and writes the bytes.
 */
#include "app/history/grafik_window.hpp"

#include "app/history/history_cells.hpp"
#include "app/history/history_files.hpp"
#include "app/history/history_plot.hpp"
#include "app/history/history_table_model.hpp"
#include "app/history/solution_line.hpp"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace gradijent {

namespace {
// The widest cell text of the numeric columns in ordinary runs: sign, digits, five decimals.
const QString kWideNumber = QStringLiteral("-00000.00000");
} // namespace

GrafikWindow::GrafikWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), history_(std::make_shared<IterationHistory>()),
      seam_(QtFileSeam()) {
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

    // Creates model_ and table_, so it has to run before the splitter takes the table.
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

    // Starting with an empty history leaves history_ non-null and both export buttons disabled.
    // This has to come last, because SetHistory uses the plot, the model, the text line and the
    // buttons made above.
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

    // Fixed sizes: a view that measured its contents would read every row of a long run.
    const QFontMetrics metrics(table_->font());
    QHeaderView* rows = table_->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(metrics.height() + 6);
    QHeaderView* columns = table_->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    const int numberWidth = metrics.horizontalAdvance(kWideNumber) + 12;
    const auto& titles = HistoryColumnTitles();
    for (int c = 0; c < kHistoryColumnCount; ++c) {
        const QString title = QString::fromStdString(titles[static_cast<std::size_t>(c)]);
        // The wider of the sample number and the column's own title decides, so a long title such
        // as the one for violated constraints is not cut to the width of a number.
        columns->resizeSection(c, std::max(numberWidth, metrics.horizontalAdvance(title) + 20));
    }
    // K holds an iteration number without decimals, so room for seven digits replaces the wider
    // size the loop gave it.
    columns->resizeSection(static_cast<int>(HistoryColumn::K),
                           metrics.horizontalAdvance("0000000") + 12);
    columns->setStretchLastSection(true);
}

void GrafikWindow::SetHistory(const IterationHistory& history) {
    // The copy makes the window independent of the caller's object. The plot, the model and the
    // CSV export share it, so they show the same run; a new history gets a new object instead of
    // changing the one they hold.
    history_ = std::make_shared<const IterationHistory>(history);
    plot_->SetHistory(history_);
    model_->SetHistory(history_);
    solutionLine_->setText(QString::fromStdString(SolutionLine(*history_)));
    const bool any = !history_->rows.empty();
    snimiSliku_->setEnabled(any);
    izveziCsv_->setEnabled(any);
}

void GrafikWindow::ShowHistory(const IterationHistory& history) {
    SetHistory(history);
    // show() alone would leave a window that is already open behind the others, hence the raise
    // and the activation after it.
    show();
    raise();
    activateWindow();
}

void GrafikWindow::SnimiSlikuClick() {
    // The picture takes the plot's current size in the window, so resizing the window or moving
    // the splitter changes the size of the saved image.
    SaveAs("Snimi sliku", "grafik.png", "PNG slike (*.png)", "png",
           [this] { return PngBytes(plot_->Render(plot_->width(), plot_->height())); });
}

void GrafikWindow::IzveziCsvClick() {
    SaveAs("Izvezi CSV", "iteracije.csv", "CSV datoteke (*.csv)", "csv",
           [this] { return HistoryCsvBytes(*history_); });
}

void GrafikWindow::SaveAs(const QString& caption, const QString& suggested,
                          const QString& filter, const QString& suffix,
                          const std::function<QByteArray()>& bytes) {
    const QString chosen = seam_.chooseSaveFile(this, caption, suggested, filter);
    if (chosen.isEmpty()) {
        return;
    }
    const QString fileName = WithSuffix(chosen, suffix);
    // bytes() is called only here, once a name is known, so a cancelled dialog renders and formats
    // nothing. The message shows the completed name, which can differ from the one chosen in the
    // dialog.
    if (!WriteWholeFile(fileName, bytes())) {
        seam_.showError(this, "Datoteka nije snimljena:\n" + fileName);
    }
}

} // namespace gradijent
