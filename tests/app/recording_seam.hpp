#pragma once

#include "app/modal_seam.hpp"

#include <QDialog>
#include <QStringList>

#include <functional>

// Stands in for a person at the modal boxes: records every message and answers every
// modal dialog with a script, so no test ever waits on a box.
class RecordingSeam : public gradijent::ModalSeam {
  public:
    QStringList infos;
    QStringList errors;
    QList<QDialog*> opened;
    // Acts on the open dialog as the user would; its return value is the dialog's result.
    std::function<int(QDialog&)> onExec;

    void ShowInfo(const QString& message) override { infos << message; }
    void ShowError(const QString& message) override { errors << message; }
    int Exec(QDialog& dialog) override {
        opened << &dialog;
        return onExec ? onExec(dialog) : QDialog::Rejected;
    }
};
