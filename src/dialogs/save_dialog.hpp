#pragma once

#include <QDialog>

#include <filesystem>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace gradijent {

class ModalSeam;
struct StoredTask;

// "Snimanje zadataka...": the task of the main window, saved under a name typed here.
class TForm2 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm2(ModalSeam& seam, QWidget* parent = nullptr);

    // Before each opening: the fields show the main window's task, the name is empty; the
    // main window's max or min is saved with it.
    void Prepare(const StoredTask& mainWindowTask);

    void Button1Click();

    // The folder whose imenaZad.txt the task is saved into; the empty path is the current one.
    void SetDirectory(std::filesystem::path directory) { directory_ = std::move(directory); }

  signals:
    // The task was written under its name.
    void Saved(const QString& name);

  private:
    ModalSeam& seam_;
    std::optional<bool> sense_;
    std::filesystem::path directory_; // the main window's choice when the dialog was prepared
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QPlainTextEdit* Memo1;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QPushButton* Button1;
    QPushButton* BitBtn1;
};

} // namespace gradijent
