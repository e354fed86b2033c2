#pragma once

#include "app/procedure/procedure_document.hpp"

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QTableView;

namespace gradijent {

class ProcedureModel;

// "Cijeli postupak": the working of every iteration in one resizable window, to read,
// search and copy. Only the lines on screen are computed, so a run of thousands of
// penalised iterations opens at once.
class ProcedureWindow : public QWidget {
  public:
    explicit ProcedureWindow(QWidget* parent = nullptr);

    void SetDocument(ProcedureDocument document);
    void SetLines(const std::vector<std::string>& lines);
    // The whole text, every line whole; computes every block.
    QString Text() const;

    // Selects the next line after the current one that holds the search text (as shown,
    // in any case), from the top again after the last; false (and a note) when no line
    // holds it or the search was stopped. The line found stands in the middle, shown
    // from its start.
    bool FindNext();
    void SetSearchText(const QString& text);
    // The selected lines, whole, as Ctrl+C puts them on the clipboard.
    QString SelectedText() const;
    // The row of the current line, -1 for none.
    int CurrentLine() const;
    // The whole text to the clipboard.
    void CopyAll();

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    void FitWidth(int characters);
    // Scrolls the row into the middle of the view, at the start of its line.
    void ShowLine(int row);

    QLineEdit* search_ = nullptr;
    QLabel* note_ = nullptr;
    QTableView* view_ = nullptr;
    ProcedureModel* model_ = nullptr;
};

} // namespace gradijent
