#pragma once

#include "analysis/check/class_grade.hpp"

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace gradijent {

class BackgroundJob;
class CheckWindow;
class ModalSeam;

// "Pregledaj radove": a class's workings graded against a set, as the companion's grade
// does it, on a worker with progress and "Prekini". One sortable row per working file;
// a refused file shows its reason. A double click on a graded row opens that student's
// working in a check window of its own, every number coloured and the first error marked.
class GradeWindow : public QWidget {
    Q_OBJECT
  public:
    // Table columns.
    enum Column { File, TaskName, Right, Consistent, Wrong, FirstError, Score, Reason, Count };

    explicit GradeWindow(ModalSeam& seam, QWidget* parent = nullptr);
    ~GradeWindow() override;

    // Grades the workings of the two folders; passed over while a grading runs.
    void Grade(const QString& setFolder, const QString& workingsFolder);
    bool Grading() const { return job_ != nullptr; }

    void SkupClick();
    void RadoviClick();
    void PregledajClick();
    void PrekiniClick();
    // Opens the working of the table's row (as sorted) in the check window; false for a
    // refused file.
    bool OpenRow(int row);

    QTableWidget* Table() const { return table_; }
    QString Status() const;
    CheckWindow* Working() const { return working_; }

  signals:
    // A grading ended (graded, refused or stopped); the status line says how.
    void GradingEnded();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Finished(ClassGrading grading);
    void ShowRows();
    void SetIdle(bool idle);

    ModalSeam& seam_;
    ClassGrading grading_;
    BackgroundJob* job_ = nullptr;
    CheckWindow* working_ = nullptr;
    QLineEdit* setEdit_ = nullptr;
    QLineEdit* workingsEdit_ = nullptr;
    QPushButton* setButton_ = nullptr;
    QPushButton* workingsButton_ = nullptr;
    QPushButton* gradeButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* status_ = nullptr;
};

} // namespace gradijent
