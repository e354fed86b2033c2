#pragma once

#include <QDialog>

#include <filesystem>
#include <optional>
#include <string>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace gradijent {

class ModalSeam;
struct StoredTask;
struct TaskFields;

// The text the chooser's list draws for its item: the task's name, and beside it "max" or
// "min" when the task's file holds its sense.
QString ChooserItemLabel(const QComboBox& list, int index);

// The three commands that open the chooser; the mode lives in Button1's caption.
enum class ChooserMode { Load, Change, Delete };

// The stored-task chooser: pick a stored task by name, see its fields, and load, change
// or delete it.
class TForm3 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm3(ModalSeam& seam, QWidget* parent = nullptr);

    // Before each opening: the list read afresh, the caption and the button of the mode,
    // the fields empty and no task chosen.
    void Prepare(ChooserMode mode);

    void FillTaskList();
    void ClearChooserFields();
    void ComboBox1Change();
    void Button1Click();

    // The folder whose imenaZad.txt lists the tasks; the empty path is the current one.
    void SetDirectory(std::filesystem::path directory) { directory_ = std::move(directory); }

  signals:
    // Load mode: the dialog's fields are to stand in the main window.
    void LoadRequested(const gradijent::StoredTask& task);
    // The chosen task's file was rewritten with the fields, or deleted.
    void Changed(const QString& name);
    void Deleted(const QString& name);

  private:
    void Choose(int index);
    std::string ChosenName() const;
    StoredTask FieldsTask() const;
    TaskFields Fields() const;
    void DeleteMode();
    void ChangeMode();

    ModalSeam& seam_;
    int chosen_ = -1; // the list item the user chose; -1 after typing or when none
    // The sense the chosen task's file holds; none for an older file or no task.
    std::optional<bool> chosenSense_;
    std::filesystem::path directory_;
    QComboBox* ComboBox1;
    QLineEdit* Edit1;
    QPlainTextEdit* Memo1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QPushButton* Button1;
    QPushButton* BitBtn1;
};

} // namespace gradijent
