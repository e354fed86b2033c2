/*
 * Carries out the seam's calls with real Qt boxes and file dialogs, each call returning only after
 * the user has answered. The plain information and error boxes share one helper, while the box
 * that ends a solve is built by EndingBox and merely run here. BoxTextTranslator stands apart from
 * these calls: Qt consults it for its own texts once it is installed in the application.
 */
#include "forms/modal_seam.hpp"

#include "forms/window_placement.hpp"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace gradijent {

namespace {

const QString kInfoCaption = QStringLiteral("Information");
const QString kErrorCaption = QStringLiteral("Gradijent");

// Without a parent a box is centred on the screen rather than on a window.
void ShowBox(QMessageBox::Icon icon, const QString& caption, const QString& message,
             QWidget* parent = nullptr) {
    // The box can live on the stack because exec returns only when it has been closed.
    QMessageBox box(icon, caption, message, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

} // namespace

void QtModalSeam::ShowInfo(const QString& message) {
    ShowBox(QMessageBox::Information, kInfoCaption, message);
}

void QtModalSeam::ShowError(const QString& message, QWidget* over) {
    ShowBox(QMessageBox::Critical, kErrorCaption, message, over);
}

// Returns the box not yet shown. It has no parent, so the caller's pointer is its sole owner.
std::unique_ptr<QMessageBox> EndingBox(bool error, const QString& message,
                                       const QString& explanation) {
    auto box = std::make_unique<QMessageBox>(
        error ? QMessageBox::Warning : QMessageBox::Information,
        error ? kErrorCaption : kInfoCaption, message, QMessageBox::Ok);
    box->setObjectName(QStringLiteral("MessageBox"));
    box->setInformativeText(explanation);
    return box;
}

void QtModalSeam::ShowEndingBox(bool error, const QString& message, const QString& details) {
    EndingBox(error, message, details)->exec();
}

// Both context and source text must match exactly. The null string returned otherwise means "no
// translation here", and Qt goes on to its other translators or the source text.
QString BoxTextTranslator::translate(const char* context, const char* sourceText, const char*,
                                     int) const {
    if (qstrcmp(context, "QMessageBox") != 0)
        return {};
    if (qstrcmp(sourceText, "Show Details...") == 0)
        return QStringLiteral("Detalji...");
    if (qstrcmp(sourceText, "Hide Details...") == 0)
        return QStringLiteral("Sakrij detalje");
    return {};
}

bool QtModalSeam::Ask(const QString& caption, const QString& question, QWidget* over) {
    QMessageBox box(QMessageBox::Question, caption, question, QMessageBox::Yes | QMessageBox::No,
                    over);
    box.setObjectName(QStringLiteral("QuestionBox"));
    // The program's own words, whatever Qt's translation has.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Da"));
    // Only the caption changes; the button keeps its standard identity, so the comparison with Yes
    // below still holds.
    box.button(QMessageBox::No)->setText(QStringLiteral("&Ne"));
    box.setDefaultButton(QMessageBox::No);
    // Escape counts as the No button, so dismissing the question gives false.
    return box.exec() == QMessageBox::Yes;
}

int QtModalSeam::Exec(QDialog& dialog) {
    // Comes before exec, which blocks until the dialog closes; the forms are placed at fixed
    // screen coordinates that a smaller screen may not contain.
    KeepInsideScreen(dialog);
    return dialog.exec();
}

QString QtModalSeam::ChooseSaveFile(QWidget* parent, const QString& caption,
                                    const QString& suggested, const QString& filter) {
    // Qt itself asks before an existing file is chosen, so a name returned here has had that
    // question answered.
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

QString QtModalSeam::ChooseOpenFile(QWidget* parent, const QString& caption,
                                    const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString QtModalSeam::ChooseFolder(QWidget* parent, const QString& caption) {
    return QFileDialog::getExistingDirectory(parent, caption);
}

} // namespace gradijent
