#include "app/procedure/procedure_window.hpp"

#include "app/procedure/procedure_model.hpp"
#include "forms/text_bridge.hpp"
#include "forms/window_placement.hpp"

#include <QApplication>
#include <QClipboard>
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

namespace gradijent {

namespace {

// A search that has not found its line by then shows how far it got, with "Prekini".
constexpr int kSearchProgressAfterMs = 300;

} // namespace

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
    if (wanted.isEmpty() || model_->rowCount() == 0)
        return false;
    QProgressDialog progress(QStringLiteral("Trazim tekst u postupku..."),
                             QStringLiteral("Prekini"), 0, model_->rowCount(), this);
    progress.setWindowTitle(QStringLiteral("Cijeli postupak"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kSearchProgressAfterMs);
    progress.setValue(0);
    const int start = CurrentLine() + 1;
    int found = -1;
    // Row by row from after the current line to the end, then from the top, once; the
    // row count may grow as blocks are computed, so it is read on every step.
    for (int scanned = 0; scanned < model_->rowCount() && found < 0; ++scanned) {
        const int row = (start + scanned) % model_->rowCount();
        if (model_->ShownLine(row).contains(wanted, Qt::CaseInsensitive))
            found = row;
        if (scanned % 256 == 0) {
            progress.setValue(std::min(scanned, progress.maximum()));
            if (progress.wasCanceled())
                break;
        }
    }
    progress.reset();
    if (found < 0) {
        note_->setText(QStringLiteral("Nije pronadjeno."));
        return false;
    }
    const QModelIndex index = model_->index(found, 0);
    view_->setCurrentIndex(index);
    view_->selectRow(found);
    ShowLine(found);
    note_->clear();
    return true;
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

void ProcedureWindow::CopyAll() {
    QApplication::clipboard()->setText(Text());
}

} // namespace gradijent
