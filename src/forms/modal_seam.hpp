#pragma once

#include <QString>
#include <QTranslator>

#include <memory>

class QDialog;
class QMessageBox;
class QWidget;

namespace gradijent {

// Every modal box, modal dialog and file dialog of the application goes through here,
// so the tests can answer them instead of a person.
class ModalSeam {
  public:
    virtual ~ModalSeam() = default;

    // The information box: caption "Information", one OK button, centred on the screen.
    virtual void ShowInfo(const QString& message) = 0;
    // The error box of a fault or of a file that cannot be written; centred on the
    // window it is about, or on the screen without one.
    virtual void ShowError(const QString& message, QWidget* over = nullptr) = 0;
    // The box that ends a solve, as EndingBox makes it.
    virtual void ShowEndingBox(bool error, const QString& message, const QString& details) = 0;
    // A question with "Da" and "Ne" ("Ne" the default) over the window; true for "Da".
    virtual bool Ask(const QString& caption, const QString& question, QWidget* over) = 0;
    // Shows the dialog modally and returns its result when it is closed.
    virtual int Exec(QDialog& dialog) = 0;
    // The save dialog: the file name the user chose, or "" when it was cancelled.
    virtual QString ChooseSaveFile(QWidget* parent, const QString& caption,
                                   const QString& suggested, const QString& filter) = 0;
    // The open dialog: the file chosen, or "" when it was cancelled. A seam that
    // answers no open dialog cancels it.
    virtual QString ChooseOpenFile(QWidget* parent, const QString& caption, const QString& filter) {
        (void)parent;
        (void)caption;
        (void)filter;
        return {};
    }
    // The folder dialog: the folder chosen, or "" when it was cancelled. A seam that
    // answers no folder dialog cancels it.
    virtual QString ChooseFolder(QWidget* parent, const QString& caption) {
        (void)parent;
        (void)caption;
        return {};
    }
};

// The box that ends a solve: the message of the ending as its text (an information box, or
// for a fault a warning, since the run itself is explained), and the explanation of the
// ending with the true optimum's line beneath it, readable without opening anything.
std::unique_ptr<QMessageBox> EndingBox(bool error, const QString& message,
                                       const QString& explanation);

// The real boxes and dialogs.
class QtModalSeam : public ModalSeam {
  public:
    void ShowInfo(const QString& message) override;
    void ShowError(const QString& message, QWidget* over = nullptr) override;
    void ShowEndingBox(bool error, const QString& message, const QString& details) override;
    bool Ask(const QString& caption, const QString& question, QWidget* over) override;
    int Exec(QDialog& dialog) override;
    QString ChooseSaveFile(QWidget* parent, const QString& caption, const QString& suggested,
                           const QString& filter) override;
    QString ChooseOpenFile(QWidget* parent, const QString& caption, const QString& filter) override;
    QString ChooseFolder(QWidget* parent, const QString& caption) override;
};

// Qt's own texts of the box's details button, in the application's language: the
// button reads "Detalji..." and, while the details are open, "Sakrij detalje".
class BoxTextTranslator : public QTranslator {
  public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
};

} // namespace gradijent
