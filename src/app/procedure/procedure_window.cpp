#include "app/procedure/procedure_window.hpp"

#include "app/background_job.hpp"
#include "app/grafik/working_pane.hpp"
#include "app/procedure/procedure_model.hpp"
#include "app/procedure/procedure_search.hpp"
#include "forms/text_bridge.hpp"
#include "forms/window_placement.hpp"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace gradijent {

ProcedureWindow::ProcedureWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Cijeli postupak"));
    resize(760, 600);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("procedureSearch"));
    search_->setPlaceholderText(QStringLiteral("Trazi tekst, npr. Iteracija 7"));
    auto* find = new QPushButton(QStringLiteral("&Trazi"), this);
    find->setObjectName(QStringLiteral("procedureFind"));
    auto* copy = new QPushButton(QStringLiteral("&Kopiraj sve"), this);
    copy->setObjectName(QStringLiteral("procedureCopyAll"));
    note_ = new QLabel(this);
    bar->addWidget(search_, 1);
    bar->addWidget(find);
    bar->addWidget(note_);
    bar->addStretch();
    bar->addWidget(copy);

    model_ = new ProcedureModel(this);
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("procedureText"));
    view_->setModel(model_);
    view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view_->setShowGrid(false);
    view_->setWordWrap(false);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // By pixel, so a line found can stand exactly in the middle whatever the font.
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->horizontalHeader()->hide();
    // Fixed heights: the view then never measures a line it does not show.
    QHeaderView* rows = view_->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(QFontMetrics(view_->font()).height() + 2);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(model_, &ProcedureModel::WidestLineGrew, this, &ProcedureWindow::FitWidth);

    layout->addLayout(bar);
    layout->addWidget(view_, 1);
    connect(search_, &QLineEdit::returnPressed, this, [this] { FindNext(); });
    connect(find, &QPushButton::clicked, this, [this] { FindNext(); });
    connect(copy, &QPushButton::clicked, this, [this] { CopyAll(); });
    auto* copyRows = new QShortcut(QKeySequence::Copy, view_);
    copyRows->setContext(Qt::WidgetShortcut);
    connect(copyRows, &QShortcut::activated, this,
            [this] { QApplication::clipboard()->setText(SelectedText()); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void ProcedureWindow::hideEvent(QHideEvent* event) {
    if (!event->spontaneous())
        RememberPlacement(*this, "postupak");
    QWidget::hideEvent(event);
}

void ProcedureWindow::SetDocument(ProcedureDocument document) {
    model_->SetDocument(std::move(document));
    note_->clear();
    FitWidth(0);
}

void ProcedureWindow::SetLines(const std::vector<std::string>& lines) {
    SetDocument(ProcedureDocument(lines));
}

void ProcedureWindow::FitWidth(int characters) {
    const QFontMetrics metrics(view_->font());
    const int text = metrics.horizontalAdvance(QString(std::max(characters, 1), QLatin1Char('0')));
    view_->setColumnWidth(0, std::max(view_->viewport()->width(), text + 12));
}

QString ProcedureWindow::Text() const {
    QString text;
    for (const std::string& line : model_->Document().AllLines()) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += ToQt(line);
    }
    return text;
}

void ProcedureWindow::SetSearchText(const QString& text) {
    search_->setText(text);
}

int ProcedureWindow::CurrentLine() const {
    return view_->currentIndex().isValid() ? view_->currentIndex().row() : -1;
}

bool ProcedureWindow::FindNext() {
    const QString wanted = search_->text();
    if (wanted.isEmpty() || model_->rowCount() == 0 || searching_)
        return false;
    // From after the current line to the end, then from the top up to it; the start block's rows
    // are corrected first, so its lines are its rows.
    const int row = (CurrentLine() + 1) % model_->rowCount();
    ProcedurePlace start;
    start.block = model_->BlockOfRow(row);
    model_->EnsureBlock(start.block);
    start.line = std::max(0, row - model_->FirstRowOfBlock(start.block));
    // An iteration named by number is found from the block index at once; any other text
    // block by block on the worker.
    std::optional<ProcedurePlace> hit = SearchHeadings(model_->Document(), wanted, start);
    if (!hit)
        hit = SearchInTheBackground(wanted, start);
    if (hit->block < 0) {
        note_->setText(QStringLiteral("Nije pronadjeno."));
        return false;
    }
    model_->EnsureBlock(hit->block);
    const int found = model_->FirstRowOfBlock(hit->block) + hit->line;
    const QModelIndex index = model_->index(found, 0);
    view_->setCurrentIndex(index);
    view_->selectRow(found);
    ShowLine(found);
    note_->clear();
    return true;
}

ProcedurePlace ProcedureWindow::SearchInTheBackground(const QString& wanted, ProcedurePlace start) {
    BackgroundJob job;
    QProgressDialog* progress =
        job.ShowProgress(this, QStringLiteral("Cijeli postupak"),
                         [](long, long) { return QStringLiteral("Trazim tekst u postupku..."); });
    progress->setObjectName(QStringLiteral("SearchProgress"));
    ProcedurePlace hit;
    job.Start<ProcedurePlace>(
        [document = model_->Document(), wanted, start](JobControl& control) {
            return SearchBlocks(document, wanted, start, &control);
        },
        [&hit](ProcedurePlace found) { hit = found; });
    // The window answers meanwhile (its box takes the input); the caller gets the answer.
    searching_ = true;
    QEventLoop waiting;
    connect(&job, &BackgroundJob::Finished, &waiting, &QEventLoop::quit);
    waiting.exec();
    searching_ = false;
    return hit;
}

void ProcedureWindow::ShowLine(int row) {
    // The width the found block needs and the layouts still waiting are settled first:
    // a scroll bar that appeared afterwards would move the line off the middle.
    FitWidth(model_->WidestLine());
    if (layout() != nullptr)
        layout()->activate();
    view_->doItemsLayout();
    view_->scrollTo(model_->index(row, 0), QAbstractItemView::PositionAtCenter);
    // A line starts at the left edge; centring sideways would show the middle of a line
    // of thousands of characters.
    view_->horizontalScrollBar()->setValue(view_->horizontalScrollBar()->minimum());
}

QString ProcedureWindow::SelectedText() const {
    QList<int> rows;
    for (const QModelIndex& index : view_->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    QString text;
    for (const int row : rows) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += ToQt(model_->FullLine(row));
    }
    return text;
}

QString ProcedureWindow::Note() const {
    return note_->text();
}

namespace {

// The text as "Kopiraj sve" builds it; empty with tooLong when it passed the limit.
struct CopiedText {
    QString text;
    bool tooLong = false;
};

} // namespace

void ProcedureWindow::CopyAll() {
    if (copy_ != nullptr)
        return;
    note_->clear();
    copy_ = new BackgroundJob(this);
    QProgressDialog* progress =
        copy_->ShowProgress(this, QStringLiteral("Kopiraj sve"), [](long done, long total) {
            return QStringLiteral("Kopiram postupak... blok %1 od %2").arg(done).arg(total);
        });
    progress->setObjectName(QStringLiteral("CopyProgress"));
    connect(copy_, &BackgroundJob::Finished, this, [this] {
        if (copy_->Canceled())
            note_->setText(QStringLiteral("Kopiranje prekinuto."));
        copy_->deleteLater();
        copy_ = nullptr;
        emit CopyEnded();
    });
    // The document is a copy: the blocks are computed on the worker from the run it shares.
    copy_->Start<CopiedText>(
        [document = model_->Document(), limit = clipboardChars_](JobControl& control) {
            CopiedText copied;
            // A text well beyond the limit is told from a few blocks, before any is copied; the
            // margin leaves one near the limit to the exact count below.
            if (document.EstimatedCharacters() > limit + limit / 4)
                return CopiedText{QString(), true};
            const int blocks = document.BlockCount();
            for (int block = 0; block < blocks; ++block) {
                if (control.Canceled())
                    return CopiedText{};
                control.Report(block, blocks);
                for (const std::string& line : document.BlockLines(block)) {
                    if (copied.text.size() + static_cast<qsizetype>(line.size()) + 1 > limit)
                        return CopiedText{QString(), true};
                    if (!copied.text.isEmpty())
                        copied.text += QLatin1Char('\n');
                    copied.text += ToQt(line);
                }
            }
            control.Report(blocks, blocks);
            return copied;
        },
        [this](CopiedText copied) {
            if (copy_->Canceled())
                return;
            if (copied.tooLong) {
                note_->setText(QStringLiteral("Tekst je veci od %1 MB i nije "
                                              "kopiran; snimite ga kao tekst.")
                                   .arg(clipboardChars_ * 2 >> 20));
                if (offerFile_)
                    offerFile_();
                return;
            }
            QApplication::clipboard()->setText(copied.text);
            note_->setText(QStringLiteral("Kopirano."));
        });
}

} // namespace gradijent
