#pragma once

#include <QString>

class QDialog;

namespace gradijent {

// Every modal box and modal dialog of the application goes through here, so the tests
// can answer them instead of a person.
class ModalSeam {
  public:
    virtual ~ModalSeam() = default;

    // The information box: caption "Information", one OK button, centred on the screen.
    virtual void ShowInfo(const QString& message) = 0;
    // The error box of a fault or of a file that cannot be written.
    virtual void ShowError(const QString& message) = 0;
    // Shows the dialog modally and returns its result when it is closed.
    virtual int Exec(QDialog& dialog) = 0;
};

// The real boxes and dialogs.
class QtModalSeam : public ModalSeam {
  public:
    void ShowInfo(const QString& message) override;
    void ShowError(const QString& message) override;
    int Exec(QDialog& dialog) override;
};

} // namespace gradijent
