// Qt's own texts follow the user's locale; Bosnian and Serbian Latin borrow Croatian.
#include "app/qt_translations.hpp"
#include "app_forms.hpp"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

namespace {

// Checks which Qt translation is installed for a locale, and that it changes Qt's standard texts
// but not the program's own captions. The tests keep the returned translator in installed_, and
// cleanup() takes it out after each row, because they all share one application object. ButtonText
// builds a new box on each call, so it reads the text under the translators installed at that
// moment. Tests that need a certain Qt file skip when it is absent.
QString ButtonText(QDialogButtonBox::StandardButton which) {
    QDialogButtonBox box(which);
    return box.button(which)->text();
}

// Asks the Qt library for its translations directory at run time, so the answer depends on the Qt
// installation the test runs with.
bool Shipped(const QString& file) {
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QLatin1Char('/') +
                         file);
}

} // namespace

class TestQtTranslations : public QObject {
    Q_OBJECT
    QTranslator* installed_ = nullptr;

  private slots:
    // A failed row must not leave its language to the next.
    void cleanup() {
        // Still null when the row was skipped before installing or when no translator was
        // returned.
        if (installed_)
            QCoreApplication::removeTranslator(installed_);
        delete installed_;
        // Without the reset, a following row that skips early would have the same pointer deleted
        // a second time.
        installed_ = nullptr;
    }

    void standardTexts_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("file");
        // The language the loaded translator reports for itself, not the locale asked for: Bosnian
        // expects "hr".
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("Croatian") << "hr_HR"
                                  << "qtbase_hr.qm"
                                  << "hr"
                                  << "&Da"
                                  << "Odustani";
        QTest::newRow("Bosnian") << "bs_BA"
                                 << "qtbase_hr.qm"
                                 << "hr"
                                 << "&Da"
                                 << "Odustani";
        QTest::newRow("Serbian Latin") << "sr_Latn_RS"
                                       << "qtbase_hr.qm"
                                       << "hr"
                                       << "&Da"
                                       << "Odustani";
        // The name gives no script, yet the Croatian file is expected, while sr_RS in the last
        // test gets none. The language code alone therefore cannot decide.
        QTest::newRow("Serbian Latin of Montenegro") << "sr_ME"
                                                     << "qtbase_hr.qm"
                                                     << "hr"
                                                     << "&Da"
                                                     << "Odustani";
        // A language Qt ships takes its own file.
        QTest::newRow("German") << "de_DE"
                                << "qtbase_de.qm"
                                << "de_DE"
                                << "&Ja"
                                << "Abbrechen";
    }
    void standardTexts() {
        QFETCH(QString, locale);
        QFETCH(QString, file);
        QFETCH(QString, language);
        QFETCH(QString, yes);
        QFETCH(QString, cancel);
        if (!Shipped(file))
            QSKIP("Qt's translations (qt6-translations-l10n) are not installed");
        // English before the install shows that no translator from an earlier row is left and that
        // the change below comes from this one.
        QCOMPARE(ButtonText(QDialogButtonBox::Yes), QString("&Yes"));
        installed_ = gradijent::InstallQtTranslations(*qApp, QLocale(locale));
        // QVERIFY leaves the slot on failure, so the next line never dereferences null.
        QVERIFY(installed_);
        QCOMPARE(installed_->language(), language);
        QCOMPARE(ButtonText(QDialogButtonBox::Yes), yes);
        QCOMPARE(ButtonText(QDialogButtonBox::Cancel), cancel);
        // The program's own captions stay as they are.
        {
            // The forms are built while the translator is active, so their captions are tested
            // under its influence.
            AppForms app;
            QCOMPARE(app.form2.findChild<QPushButton*>("BitBtn1")->text(), QString("Zatvori"));
            QCOMPARE(app.Item("zadatakNovi")->text(), QString("&Novi"));
        }
    }

    // The program's window is Bosnian under any locale (ctest runs this also under
    // LANG=C): Qt's buttons, the file dialog and the dialogs' own close buttons.
    void bosnianWhateverTheLocale() {
        if (!Shipped("qtbase_hr.qm"))
            QSKIP("Qt's translations (qt6-translations-l10n) are not installed");
        // Confirms that the C locale really took effect, so the Bosnian texts below cannot come
        // from the system's language.
        if (qgetenv("LC_ALL") == "C")
            QCOMPARE(QLocale::system().language(), QLocale::C);
        installed_ = gradijent::InstallBosnianQtTranslations(*qApp);
        QVERIFY(installed_);
        QCOMPARE(ButtonText(QDialogButtonBox::Yes), QString("&Da"));
        QCOMPARE(ButtonText(QDialogButtonBox::No), QString("&Ne"));
        QCOMPARE(ButtonText(QDialogButtonBox::Cancel), QString("Odustani"));

        QFileDialog files;
        // Makes Qt build the dialog from its own widgets, where findChild can reach the button
        // box.
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setAcceptMode(QFileDialog::AcceptSave);
        auto* box = files.findChild<QDialogButtonBox*>();
        QVERIFY(box);
        QCOMPARE(box->buttons().size(), 2);
        for (QAbstractButton* button : box->buttons()) {
            // Dropping the ampersand lets "&Spremi" and "Spremi" both pass, so the shortcut letter
            // is not part of the check.
            const QString text = button->text().remove('&');
            QVERIFY2(text == "Spremi" || text == "Odustani", qPrintable(text));
        }

        AppForms app;
        // Naming the element type converts both form addresses to QDialog*, so one loop can serve
        // both forms.
        for (QDialog* dialog : std::initializer_list<QDialog*>{&app.form2, &app.form3})
            QCOMPARE(dialog->findChild<QPushButton*>("BitBtn1")->text(), QString("Zatvori"));
    }

    // Serbian in Cyrillic has no file and no Latin stand-in: Qt's texts stay English.
    void withoutAFileNothingIsInstalled() {
        if (Shipped("qtbase_sr.qm"))
            QSKIP("this Qt ships a Serbian file");
        installed_ = gradijent::InstallQtTranslations(*qApp, QLocale("sr_RS"));
        // A null result is the expected answer here, and it leaves cleanup() nothing to remove.
        QCOMPARE(installed_, nullptr);
        QCOMPARE(ButtonText(QDialogButtonBox::Yes), QString("&Yes"));
    }
};

QTEST_MAIN(TestQtTranslations)
#include "test_qt_translations.moc"
