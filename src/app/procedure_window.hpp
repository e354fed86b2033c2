#pragma once

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace gradijent {

// "Cijeli postupak": the working of every iteration in one resizable window, to
// read, search and copy.
class ProcedureWindow : public QWidget {
  public:
    explicit ProcedureWindow(QWidget* parent = nullptr);

    void SetLines(const std::vector<std::string>& lines);
    QString Text() const;

    // Selects the next occurrence of the search text after the cursor, from the top
    // again after the last; false (and a note) when the text does not occur.
    bool FindNext();
    void SetSearchText(const QString& text);
    // The selected text, as "Kopiraj" puts it on the clipboard.
    QString SelectedText() const;
    // The whole text to the clipboard.
    void CopyAll();

  private:
    QLineEdit* search_ = nullptr;
    QLabel* note_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
};

} // namespace gradijent
