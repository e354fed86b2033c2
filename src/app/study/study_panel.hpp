#pragma once

#include "analysis/study/penalty_study.hpp"
#include "solver/task.hpp"

#include <QWidget>

#include <atomic>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace gradijent {

class BackgroundJob;

class ModalSeam;
class StudyPlot;

// "Uticaj konstante K": the task solved once per constant of a list, as a background job,
// shown as a table, a plot of the distance and the iterations against |K|, and a sentence
// about what it shows. Choosing a row asks the main window to solve with that K.
class StudyPanel : public QWidget {
    Q_OBJECT
  public:
    explicit StudyPanel(ModalSeam& seam, QWidget* parent = nullptr);
    // Asks a study still running to stop and waits for it.
    ~StudyPanel() override;

    // The task to study; a new one empties the panel and puts its default list in the
    // constants field. The study itself starts with Izracunaj or when the panel is shown.
    void SetTask(const Task& task);
    // Starts the study of the task with the list in the constants field; a bad list is
    // refused with a box.
    void IzracunajUticajClick();
    // The chosen row's K, for the main window to solve with.
    void RijesiSaKClick();

    bool Running() const { return job_ != nullptr; }
    const std::optional<PenaltyStudy>& Study() const { return study_; }

  signals:
    // A study is in the table, the plot and the sentence.
    void StudyShown();
    // The user chose to solve with this K.
    void ConstantChosen(const QString& constant);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // Rows a long list of constants shows before its table scrolls.
    static constexpr int kRowsShown = 10;
    void FitTableToRows();
    void Studied(const Task& studied, PenaltyStudy study);
    void ShowStudy();
    void ShowEmpty(const QString& why);

    ModalSeam& seam_;
    std::optional<Task> task_;
    std::optional<PenaltyStudy> study_;
    bool studied_ = false; // the task on view has been studied, or is being studied
    QLineEdit* constants_ = nullptr;
    QPushButton* izracunaj_ = nullptr;
    QPushButton* rijesi_ = nullptr;
    QTableWidget* table_ = nullptr;
    StudyPlot* plot_ = nullptr;
    QLabel* summary_ = nullptr;
    BackgroundJob* job_ = nullptr;
    bool restudy_ = false; // the study that ended was of a task no longer on view
};

} // namespace gradijent
