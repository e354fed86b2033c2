#pragma once

#include "analysis/exercises/exercise_set.hpp"

#include <QDialog>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace gradijent {

class BackgroundJob;
class ModalSeam;

// "Zadaci za vjezbu...": a set of tasks with the sheet, the key and the summary written
// into a folder. The generation and the writing run as a background job; "Prekini" stops
// it between candidates. Every outcome is shown in the dialog's own line, never in a box;
// the one question, before a set replaces the set made earlier in its folder, goes through
// the seam.
class ExerciseDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ExerciseDialog(ModalSeam& seam, QWidget* parent = nullptr);
    ~ExerciseDialog() override;

    // The request as the fields give it, or the message that refuses them.
    std::optional<ExerciseRequest> Request(QString* problem = nullptr) const;
    // The page's address for the sheet's links: empty for none, or the message that
    // refuses the field's text.
    std::optional<std::string> PageAddress(QString* problem = nullptr) const;
    bool Generating() const { return job_ != nullptr; }

    void GenerisiClick();
    void PrekiniClick();

  signals:
    // A generation ended (written, refused, cancelled); the status line says how.
    void GenerationEnded();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildFields();
    void UpdatePreview();
    void ChooseFolder();
    void SetFieldsEnabled(bool enabled);
    void Finished(const QString& status);

    ModalSeam& seam_;
    QSpinBox* countBox_ = nullptr;
    QLineEdit* seedEdit_ = nullptr;
    QSpinBox* minBox_ = nullptr;
    QSpinBox* maxBox_ = nullptr;
    QComboBox* senseBox_ = nullptr;
    QComboBox* kindBox_ = nullptr;
    QLineEdit* folderEdit_ = nullptr;
    QPushButton* folderButton_ = nullptr;
    QLineEdit* pageEdit_ = nullptr;
    QPlainTextEdit* preview_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* generateButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QLabel* status_ = nullptr;

    BackgroundJob* job_ = nullptr;
};

} // namespace gradijent
