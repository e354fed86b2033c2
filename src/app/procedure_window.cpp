/*
 * Shows the lines of a procedure as one read-only text, with a search field, a note and a copy
 * button above it. SetLines joins the lines into the text widget, and searching, selecting and
 * copying all read back from that widget. Its cursor is the only search position, so a click in
 * the text also moves where the next search starts.
 */
#include "app/procedure_window.hpp"

#include "forms/task_fields.hpp"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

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
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("procedureText"));
    text_->setReadOnly(true);
    // Must follow setReadOnly, which sets interaction flags of its own; the keyboard flag lets the
    // text be selected without a mouse.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->addLayout(bar);
    layout->addWidget(text_, 1);
    connect(search_, &QLineEdit::returnPressed, this, [this] { FindNext(); });
    connect(find, &QPushButton::clicked, this, [this] { FindNext(); });
    connect(copy, &QPushButton::clicked, this, [this] { CopyAll(); });
}

void ProcedureWindow::SetLines(const std::vector<std::string>& lines) {
    // Replacing the text also puts the cursor back at the start, so the next search begins at the
    // top.
    text_->setPlainText(MemoTextOfLines(lines));
    note_->clear();
}

QString ProcedureWindow::Text() const {
    return text_->toPlainText();
}

void ProcedureWindow::SetSearchText(const QString& text) {
    search_->setText(text);
}

bool ProcedureWindow::FindNext() {
    const QString wanted = search_->text();
    if (wanted.isEmpty()) {
        return false;
    }
    // A hit is left selected and the next search starts behind it: with two hits, the third press
    // wraps to the first. Case is ignored.
    if (text_->find(wanted)) {
        note_->clear();
        return true;
    }
    // From the top again, once.
    QTextCursor top = text_->textCursor();
    top.movePosition(QTextCursor::Start);
    // textCursor() returned a copy, so the move counts only once it is set back.
    text_->setTextCursor(top);
    if (text_->find(wanted)) {
        note_->clear();
        return true;
    }
    note_->setText(QStringLiteral("Nije pronadjeno."));
    return false;
}

QString ProcedureWindow::SelectedText() const {
    // Qt separates the lines of a selection with U+2029, not a newline.
    return text_->textCursor().selectedText();
}

void ProcedureWindow::CopyAll() {
    QApplication::clipboard()->setText(Text());
}

} // namespace gradijent
