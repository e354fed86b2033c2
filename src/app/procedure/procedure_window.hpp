#pragma once

#include "app/procedure/procedure_document.hpp"

#include <QString>
#include <QWidget>

#include <functional>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QTableView;

namespace gradijent {

class BackgroundJob;
class ProcedureModel;
struct ProcedurePlace;

// "Cijeli postupak": the working of every iteration in one resizable window, to read,
// search and copy. Only the lines on screen are computed, so a run of thousands of
// penalised iterations opens at once.
class ProcedureWindow : public QWidget {
    Q_OBJECT
  public:
    // About 64 MB of text: what a clipboard should be asked to hold. A long penalised run's working
    // is ten times that.
    static constexpr qsizetype kClipboardChars = qsizetype{32} << 20;

    explicit ProcedureWindow(QWidget* parent = nullptr);

    void SetDocument(ProcedureDocument document);
    void SetLines(const std::vector<std::string>& lines);
    // The whole text, every line whole; computes every block.
    QString Text() const;

    // Selects the next line after the current one that holds the search text (as shown, in any
    // case), from the top again after the last; false (and a note) when no line holds it or the
    // search was stopped. The line found stands in the middle, shown from its start. An iteration
    // named by number ("Iteracija 12") is found at once from the block index; another text is
    // searched as a background job with progress and "Prekini", the window answering meanwhile.
    bool FindNext();
    void SetSearchText(const QString& text);
    // The selected lines, whole, as Ctrl+C puts them on the clipboard.
    QString SelectedText() const;
    // The row of the current line, -1 for none.
    int CurrentLine() const;
    // "Kopiraj sve": the whole text to the clipboard, built as a background job with progress and
    // "Prekini". A text beyond the clipboard limit is not copied: the note says so and the offer of
    // the text file is made instead, for a text well beyond it (estimated from a few blocks)
    // before anything is copied.
    void CopyAll();
    bool Copying() const { return copy_ != nullptr; }
    void SetClipboardLimit(qsizetype characters) { clipboardChars_ = characters; }
    // What "Kopiraj sve" offers for a text too long for the clipboard (the text file).
    void SetOfferFile(std::function<void()> offer) { offerFile_ = std::move(offer); }
    QString Note() const;

  signals:
    // A "Kopiraj sve" ended: copied, stopped or too long (the note says which).
    void CopyEnded();

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    void FitWidth(int characters);
    // The search block by block as a background job, the window answering meanwhile.
    ProcedurePlace SearchInTheBackground(const QString& wanted, ProcedurePlace start);
    // Scrolls the row into the middle of the view, at the start of its line.
    void ShowLine(int row);

    QLineEdit* search_ = nullptr;
    QLabel* note_ = nullptr;
    QTableView* view_ = nullptr;
    ProcedureModel* model_ = nullptr;
    BackgroundJob* copy_ = nullptr;
    bool searching_ = false;
    qsizetype clipboardChars_ = kClipboardChars;
    std::function<void()> offerFile_;
};

} // namespace gradijent
