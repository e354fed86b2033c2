#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QPlainTextEdit;

namespace gradijent {

// A memo's lines as typed: its text cut at each line break, whatever the wrapping shows.
// A break at the very end starts no further line, so an empty memo has no lines.
QStringList LinesOfMemoText(const QString& text);

// The memo text that shows the lines, each followed by a line break, as a memo looks
// after its lines were appended one by one.
QString MemoTextOfLines(const QStringList& lines);

// Line access to one memo for a command that reads and rewrites its lines one by one.
// The lines are cut once and kept until someone else edits the memo, so a solve over
// thousands of pasted lines stays linear.
class MemoLines {
  public:
    explicit MemoLines(QPlainTextEdit& memo);
    ~MemoLines();
    MemoLines(const MemoLines&) = delete;
    MemoLines& operator=(const MemoLines&) = delete;

    int Count() const;
    QString Line(int index) const; // the empty text beyond the last line
    void SetLine(int index, const QString& text);

  private:
    void Refresh() const;

    QPlainTextEdit& memo_;
    mutable QStringList lines_;
    mutable bool stale_ = true;
    bool writing_ = false;
    QMetaObject::Connection watch_;
};

} // namespace gradijent
