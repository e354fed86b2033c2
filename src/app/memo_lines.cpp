/*
 * Caches a memo's text as a list of lines, so that reading and rewriting them one by one does not
 * cut the text again on each call. Count, Line and SetLine start with Refresh, which cuts the text
 * only when the cache is stale, as after a change made elsewhere. SetLine edits the document and
 * the cache together.
 */
#include "app/memo_lines.hpp"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace gradijent {

QStringList LinesOfMemoText(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    // Splitting gives at least one piece, so back() is valid even for an empty text. "a\n\n"
    // splits into "a", "", "" and keeps "a", "".
    if (lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

QString MemoTextOfLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    return text;
}

MemoLines::MemoLines(QPlainTextEdit& memo) : memo_(memo) {
    watch_ = QObject::connect(memo.document(), &QTextDocument::contentsChanged, &memo, [this] {
        if (!writing_)
            stale_ = true;
    });
}

MemoLines::~MemoLines() {
    QObject::disconnect(watch_);
}

void MemoLines::Refresh() const {
    if (!stale_)
        return;
    lines_ = LinesOfMemoText(memo_.toPlainText());
    stale_ = false;
}

int MemoLines::Count() const {
    Refresh();
    return static_cast<int>(lines_.size());
}

QString MemoLines::Line(int index) const {
    Refresh();
    return index >= 0 && index < lines_.size() ? lines_[index] : QString();
}

void MemoLines::SetLine(int index, const QString& text) {
    Refresh();
    if (index < 0 || index >= lines_.size())
        return;
    // The plain text maps one character to one document position, line breaks included.
    int start = 0;
    for (int i = 0; i < index; ++i)
        start += static_cast<int>(lines_[i].size()) + 1;
    QTextCursor cursor(memo_.document());
    cursor.setPosition(start);
    cursor.setPosition(start + static_cast<int>(lines_[index].size()), QTextCursor::KeepAnchor);
    // insertText makes the document emit contentsChanged; without the flag each write would mark
    // the cache stale.
    writing_ = true;
    cursor.insertText(text);
    writing_ = false;
    lines_[index] = text;
    // A text that holds a break of its own splits the line; cut the memo anew then.
    stale_ = text.contains(QLatin1Char('\n')) || text.contains(QChar::LineSeparator) ||
             text.contains(QChar::ParagraphSeparator);
}

} // namespace gradijent
