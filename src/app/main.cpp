#include "app/app_icon.hpp"
#include "app/main_window.hpp"
#include "app/qt_translations.hpp"
#include "dialogs/about_dialog.hpp"
#include "dialogs/chooser_dialog.hpp"
#include "dialogs/save_dialog.hpp"
#include "forms/form_parts.hpp"
#include "forms/modal_seam.hpp"

#include <QApplication>
#include <QPixmap>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gradijent"));
    // Where the windows' sizes and places are kept.
    QApplication::setOrganizationName(QStringLiteral("Gradijent"));
    QApplication::setDesktopFileName(QStringLiteral("gradijent"));
    QApplication::setWindowIcon(QPixmap::fromImage(gradijent::DrawAppIcon(32)));
    QApplication::setFont(gradijent::FormFont());
    gradijent::InstallBosnianQtTranslations(application);
    // After Qt's own, so the box's details button reads in the program's words.
    gradijent::BoxTextTranslator boxTexts;
    QApplication::installTranslator(&boxTexts);

    gradijent::QtModalSeam seam;
    // The main window first, so that it is the one whose closing ends the program; the
    // dialogs live hidden until the end and keep their contents between uses.
    gradijent::TForm1 form1(seam);
    gradijent::TForm2 form2(seam, &form1);
    gradijent::TForm3 form3(seam, &form1);
    gradijent::TForm4 form4(&form1);
    form1.SetDialogs(form2, form3, form4);
    form1.show();
    return QApplication::exec();
}
