#include "app/modal_seam.hpp"

#include <QDialog>
#include <QMessageBox>

namespace gradijent {

namespace {

// Without a parent a dialog is centred on the screen rather than on a window.
void ShowBox(QMessageBox::Icon icon, const QString& caption, const QString& message) {
    QMessageBox box(icon, caption, message, QMessageBox::Ok);
    box.exec();
}

} // namespace

void QtModalSeam::ShowInfo(const QString& message) {
    ShowBox(QMessageBox::Information, QStringLiteral("Information"), message);
}

void QtModalSeam::ShowError(const QString& message) {
    ShowBox(QMessageBox::Critical, QStringLiteral("Gradijent"), message);
}

int QtModalSeam::Exec(QDialog& dialog) {
    return dialog.exec();
}

} // namespace gradijent
