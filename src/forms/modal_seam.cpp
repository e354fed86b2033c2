#include "forms/modal_seam.hpp"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace gradijent {

namespace {

// Without a parent a box is centred on the screen rather than on a window.
void ShowBox(QMessageBox::Icon icon, const QString& caption, const QString& message,
             QWidget* parent = nullptr) {
    QMessageBox box(icon, caption, message, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

void QtModalSeam::ShowInfo(const QString& message) {
    ShowBox(QMessageBox::Information, QStringLiteral("Information"), message);
}

void QtModalSeam::ShowError(const QString& message, QWidget* over) {
    ShowBox(QMessageBox::Critical, QStringLiteral("Gradijent"), message, over);
}

int QtModalSeam::Exec(QDialog& dialog) {
    return dialog.exec();
}

QString QtModalSeam::ChooseSaveFile(QWidget* parent, const QString& caption,
                                    const QString& suggested, const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

} // namespace gradijent
