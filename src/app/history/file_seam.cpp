/*
 * Supplies the real Qt dialogs behind the two callbacks of FileSeam. GrafikWindow calls them
 * through its seam_ member, so replacing the callbacks changes what its buttons ask and report.
 */
#include "app/history/file_seam.hpp"

#include <QFileDialog>
#include <QMessageBox>

namespace gradijent {

FileSeam QtFileSeam() {
    FileSeam seam;
    seam.chooseSaveFile = [](QWidget* parent, const QString& caption, const QString& suggested,
                             const QString& filter) {
        return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
    };
    seam.showError = [](QWidget* parent, const QString& message) {
        QMessageBox::critical(parent, QStringLiteral("Gradijent"), message);
    };
    return seam;
}

} // namespace gradijent
