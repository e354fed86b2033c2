#pragma once

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPlainTextEdit;

namespace gradijent {

// A line longer than this is shown cut in the middle until "Prikazi sve" is checked:
// the penalised objective's line texts run to hundreds of thousands of characters.
inline constexpr int kElideAbove = 2000;

// The line as shown: whole, or its first and last kElideAbove / 2 characters with the
// number of characters left out between them.
QString ElidedLine(const std::string& line);

// The working of one iteration beside the table, in the log's wording.
class WorkingPane : public QWidget {
  public:
    explicit WorkingPane(QWidget* parent = nullptr);

    void ShowLines(const QString& title, std::vector<std::string> lines);
    void ShowNote(const QString& title, const QString& note);

    void SetShowAll(bool all);
    bool ShowsAll() const;
    QString Title() const;
    QString ShownText() const;
    // Whether any line is cut while "Prikazi sve" is not checked.
    bool HasElidedLines() const;

  private:
    void Refresh();

    std::vector<std::string> lines_;
    QLabel* title_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QCheckBox* showAll_ = nullptr;
};

} // namespace gradijent
