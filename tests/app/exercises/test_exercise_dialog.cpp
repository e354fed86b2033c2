// "Zadaci za vjezbu...": the dialog from the menu, its preview, a generation into a folder
// with the files the core gives for the same request, "Prekini", and refused requests.
// Every outcome is read from the status line: the dialog opens no box. The page's address
// gives the student sheet its links, and a text that is no address is refused.

#include "analysis/exercises/exercise_link.hpp"
#include "analysis/exercises/exercise_set.hpp"
#include "analysis/exercises/exercise_texts.hpp"
#include "app/exercises/exercise_dialog.hpp"
#include "app_forms.hpp"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <sstream>

using namespace gradijent;

namespace {

// Read in binary, so the "\r\n" line ends are compared as they stand on disk. A file that can't be
// opened gives an empty string, and the comparison then fails against any non-empty expected text.
std::string Bytes(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The dialog reports in its status line; no box or modal dialog may come up.
bool NoBoxes(const gradijent::test::RecordingSeam& seam) {
    // Questions are left out on purpose: asking before an earlier set is replaced is allowed, and
    // the tests that expect it count seam.questions themselves.
    return seam.infos.isEmpty() && seam.errors.isEmpty() && seam.opened.isEmpty();
}

// The sheet's text with its lines joined, so a link cut at the frame's edge reads whole.
QString JoinedPdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // A tool that doesn't start, runs past 30 seconds or exits with an error gives a null string.
    // Callers look for a task heading in the student sheet first, so a failed extraction shows up
    // there.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).remove(QLatin1Char('\n'));
}

} // namespace

// Each test builds its own Opened, with its own main form, seam and dialog. What passes from one
// test to the next is the stored key "vjezba/stranica", so a test that depends on the page field
// must set, clear or remove it.
class TestExerciseDialog : public QObject {
    Q_OBJECT

    struct Opened {
        // The dialog is looked up as a child of app.form1, so the pointer below is borrowed and is
        // good only as long as this member lives.
        AppForms app;
        ExerciseDialog* dialog = nullptr;
        Opened() {
            app.Trigger("zadatakVjezba");
            dialog = app.form1.findChild<ExerciseDialog*>(QStringLiteral("ExerciseDialog"));
        }
        template <class W> W* Find(const char* name) {
            // The lookup needs both the widget's type and its object name to match, and gives null
            // otherwise. The tests use the result at once, so renaming a widget in the dialog
            // means renaming it here too.
            return dialog->findChild<W*>(QString::fromLatin1(name));
        }
        QString Status() { return Find<QLabel>("status")->text(); }
        // "Generisi", then the event loop until the dialog says how it ended.
        bool Generate(int timeoutMs = 60000) {
            // The spy must exist before the click, because a request may end inside click()
            // itself. wait() sees only signals that come after it starts, hence the count is
            // looked at first. True means that the run ended, not that it succeeded; callers read
            // Status() for that.
            QSignalSpy ended(dialog, &ExerciseDialog::GenerationEnded);
            Find<QPushButton>("generateButton")->click();
            return ended.count() > 0 || ended.wait(timeoutMs);
        }
    };

  private slots:
    // The remembered address goes to a test folder, never to the user's settings.
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        // A value left by an earlier run would fill the page field, and
        // pageAddressGivesTheSheetItsLinks expects that field to start empty.
        QSettings().remove(QStringLiteral("vjezba/stranica"));
    }
    void cleanupTestCase() { QSettings().remove(QStringLiteral("vjezba/stranica")); }

    void opensFromTheMenuWithAPreview() {
        Opened opened;
        QVERIFY(opened.dialog);
        QVERIFY(opened.dialog->isVisible());
        QVERIFY(!opened.dialog->isModal());
        const QString preview = opened.Find<QPlainTextEdit>("preview")->toPlainText();
        QVERIFY2(preview.startsWith("Zadatak v01\n"), qPrintable(preview));
        QVERIFY(preview.contains("Tacan optimum: "));
        opened.Find<QSpinBox>("countBox")->setValue(120);
        // The preview is read right after setValue, with no event loop in between, so it has to be
        // rebuilt within the change itself. The number in the name widens with the count: v01 at
        // the starting count, v001 for 120 tasks.
        QVERIFY(opened.Find<QPlainTextEdit>("preview")->toPlainText().startsWith("Zadatak v001\n"));
        QVERIFY(NoBoxes(opened.app.seam));
    }

    void generatesTheSetTheCoreGives() {
        QTemporaryDir temp;
        Opened opened;
        opened.Find<QSpinBox>("countBox")->setValue(6);
        opened.Find<QLineEdit>("seedEdit")->setText("17");
        // Chosen by position: index 1 here and index 3 below must stay the entries that mean
        // ExerciseSense::Max and ExerciseKind::Penalty, which the core's request uses further
        // down.
        opened.Find<QComboBox>("senseBox")->setCurrentIndex(1); // max
        opened.Find<QComboBox>("kindBox")->setCurrentIndex(3);  // penalty
        // The path is only named here, not created, so the generation also has to make the folder.
        const QString folder = temp.filePath("set");
        opened.Find<QLineEdit>("folderEdit")->setText(folder);
        QVERIFY(opened.Generate());
        QVERIFY2(opened.Status().startsWith("Snimljeno 6 zadataka"), qPrintable(opened.Status()));
        QCOMPARE(opened.Find<QProgressBar>("progress")->value(), 6);

        // Only the fields changed in the dialog are set. The rest keep the request's defaults, so
        // the comparison also needs the dialog's untouched boxes to start at those same values.
        ExerciseRequest request;
        request.count = 6;
        request.seed = 17;
        request.sense = ExerciseSense::Max;
        request.kind = ExerciseKind::Penalty;
        const ExerciseSet set = GenerateExerciseSet(request);
        QCOMPARE(Bytes(folder + "/pregled.csv"), ExerciseCsv(set.exercises));
        for (const Exercise& exercise : set.exercises) {
            QVERIFY(
                QFile::exists(folder + "/zad" + QString::fromStdString(exercise.name) + ".txt"));
        }
        QVERIFY(QFile::exists(folder + "/zadaci.pdf"));
        QVERIFY(QFile::exists(folder + "/rjesenja.pdf"));
        QVERIFY(NoBoxes(opened.app.seam));

        // The same folder again, the question answered "Ne": the names are taken, and the
        // status says which.
        opened.app.seam.answer = false;
        // A declined question still ends with GenerationEnded, so Generate() is true here too and
        // the status tells the outcome.
        QVERIFY(opened.Generate());
        QVERIFY2(opened.Status().contains("v01"), qPrintable(opened.Status()));
        // The count covers both runs. One in total means that the first run, into a new folder,
        // asked nothing.
        QCOMPARE(opened.app.seam.questions.size(), 1);
    }

    // A set made into a folder that holds one asks first; "Da" replaces the earlier set's
    // task files and index lines whole and leaves the folder's other task alone; "Ne"
    // touches nothing.
    void secondSetInTheFolderAsks_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("Da") << true;
        QTest::newRow("Ne") << false;
    }
    void secondSetInTheFolderAsks() {
        QFETCH(bool, answer);
        QTemporaryDir temp;
        const QString folder = temp.filePath("set");
        Opened opened;
        opened.Find<QSpinBox>("countBox")->setValue(6);
        opened.Find<QLineEdit>("seedEdit")->setText("17");
        opened.Find<QLineEdit>("folderEdit")->setText(folder);
        QVERIFY(opened.Generate());
        QVERIFY2(opened.Status().startsWith("Snimljeno 6"), qPrintable(opened.Status()));
        // Nothing was there to replace, so the single question counted later belongs to the second
        // run.
        QVERIFY(opened.app.seam.questions.isEmpty());
        // The teacher's own task beside the set.
        const std::string own = "brojzad\r\nmoj\r\nfccilja\r\nX^2+Y^2\r\nogranicenja\r\n"
                                "X+Y<=3\r\npoctacx\r\n0\r\npoctacy\r\n0\r\ntacnost\r\n"
                                "0.001\r\nkonstanta\r\n10\r\n";
        {
            // Each stream is a temporary that closes at the end of its statement, so both files
            // are complete on disk before the snapshot below reads them.
            std::ofstream(QString(folder + "/zadmoj.txt").toStdString(), std::ios::binary) << own;
            // Appended after the first set's six lines, so the index now runs zadv01 to zadv06,
            // then zadmoj. Once the six are taken out and four new ones added at the end, zadmoj
            // stands first.
            std::ofstream(QString(folder + "/imenaZad.txt").toStdString(),
                          std::ios::binary | std::ios::app)
                << "zadmoj.txt\r\n";
        }
        // File names mapped to their bytes: comparing two such maps finds an added, a removed and
        // a changed file alike.
        QMap<QString, std::string> before;
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            before[name] = Bytes(folder + "/" + name);

        opened.app.seam.answer = answer;
        // Fewer tasks than before, 4 after 6, so v05 and v06 have no successor and must be deleted
        // rather than overwritten. The new seed makes v01 to v04 differ from the earlier ones.
        opened.Find<QSpinBox>("countBox")->setValue(4);
        opened.Find<QLineEdit>("seedEdit")->setText("18");
        QVERIFY(opened.Generate());
        QCOMPARE(opened.app.seam.questions.size(), 1);
        // The question names the set already in the folder, v01 to v06, not the four tasks about
        // to be written.
        QVERIFY2(opened.app.seam.questions.front().contains("v01-v06"),
                 qPrintable(opened.app.seam.questions.front()));
        QVERIFY(NoBoxes(opened.app.seam));

        QMap<QString, std::string> after;
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            after[name] = Bytes(folder + "/" + name);
        if (!answer) {
            QVERIFY2(opened.Status().contains("Nista nije promijenjeno"),
                     qPrintable(opened.Status()));
            QVERIFY(after == before);
            return;
        }
        QVERIFY2(opened.Status().startsWith("Snimljeno 4"), qPrintable(opened.Status()));
        ExerciseRequest request;
        request.count = 4;
        request.seed = 18;
        const ExerciseSet set = GenerateExerciseSet(request);
        QCOMPARE(after.value("pregled.csv"), ExerciseCsv(set.exercises));
        QCOMPARE(after.value("zadmoj.txt"), own);
        QVERIFY(!after.contains("zadv05.txt"));
        QVERIFY(!after.contains("zadv06.txt"));
        // The index: the teacher's line kept, the earlier set's lines gone, the new set's
        // lines at its end.
        QCOMPARE(after.value("imenaZad.txt"),
                 std::string("zadmoj.txt\r\nzadv01.txt\r\nzadv02.txt\r\nzadv03.txt\r\n"
                             "zadv04.txt\r\n"));
        for (const Exercise& exercise : set.exercises) {
            const QString file = "zad" + QString::fromStdString(exercise.name) + ".txt";
            QVERIFY(after.contains(file));
            // The names are the same in both sets, so finding the file isn't enough; its content
            // must have changed as well.
            QVERIFY(after.value(file) != before.value(file));
        }
    }

    // With the page's address every task on the student sheet has its link to the page (the
    // key none); the address is offered again by the next dialog.
    void pageAddressGivesTheSheetItsLinks() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        const QString page = QStringLiteral("https://skola.example/gradijent/");
        QTemporaryDir temp;
        const QString folder = temp.filePath("set");
        {
            // The block ends this dialog before the next one opens, so the address found at the
            // end of the test must have been stored outside it.
            Opened opened;
            QVERIFY(opened.Find<QLineEdit>("pageEdit")->text().isEmpty());
            opened.Find<QSpinBox>("countBox")->setValue(4);
            opened.Find<QLineEdit>("seedEdit")->setText("5");
            opened.Find<QLineEdit>("folderEdit")->setText(folder);
            opened.Find<QLineEdit>("pageEdit")->setText(page);
            QVERIFY(opened.Generate());
            QVERIFY2(opened.Status().startsWith("Snimljeno 4"), qPrintable(opened.Status()));
            QVERIFY(NoBoxes(opened.app.seam));
        }
        ExerciseRequest request;
        request.count = 4;
        request.seed = 5;
        const ExerciseSet set = GenerateExerciseSet(request);
        const QString text = JoinedPdfText(folder + "/zadaci.pdf");
        // Finding the last of the four headings shows that the text was extracted, before its
        // links are judged.
        QVERIFY2(text.contains("Zadatak v04"), qPrintable(text));
        QStringList links;
        // The address is escaped because its dots would otherwise match any character. With the
        // lines joined, other text may follow a link directly, so "&provjeri" fixes where the
        // match ends.
        const QRegularExpression link(QRegularExpression::escape(page) +
                                      "#zad=[A-Za-z0-9_-]+&provjeri");
        for (auto it = link.globalMatch(text); it.hasNext();)
            links << it.next().captured();
        QStringList expected;
        for (const Exercise& exercise : set.exercises)
            expected << QString::fromStdString(SheetTaskLink(page.toStdString(), exercise.task));
        // Matches are collected in the order of the text, so a missing, doubled or misplaced link
        // fails as well as a wrong one.
        QCOMPARE(links, expected);
        QVERIFY(!JoinedPdfText(folder + "/rjesenja.pdf").contains("#zad="));

        Opened again;
        QCOMPARE(again.Find<QLineEdit>("pageEdit")->text(), page);
    }

    // Without an address the sheet has no link, as before there was the field.
    void noAddressNoLinks() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir temp;
        const QString folder = temp.filePath("set");
        Opened opened;
        opened.Find<QSpinBox>("countBox")->setValue(2);
        opened.Find<QLineEdit>("folderEdit")->setText(folder);
        // An address stored by an earlier test would be offered in this field, so it is emptied
        // explicitly.
        opened.Find<QLineEdit>("pageEdit")->clear();
        QVERIFY(opened.Generate());
        QVERIFY2(opened.Status().startsWith("Snimljeno 2"), qPrintable(opened.Status()));
        const QString text = JoinedPdfText(folder + "/zadaci.pdf");
        // Without this check an empty extraction would pass the next one, which only asks that no
        // link is found.
        QVERIFY2(text.contains("Zadatak v02"), qPrintable(text));
        QVERIFY(!text.contains("#zad="));
    }

    // A text that is no page address is refused with the companion's words; nothing is
    // written and the remembered address stays.
    void badPageAddressIsRefused_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("no scheme") << "skola.example/gradijent/";
        QTest::newRow("other scheme") << "ftp://skola.example/";
        QTest::newRow("blank inside") << "https://skola.example/moj gradijent/";
        QTest::newRow("scheme alone") << "https://";
        // The address is otherwise well formed, so this row shows that blanks at the edge are not
        // trimmed away before the check.
        QTest::newRow("leading blank") << " https://skola.example/";
    }
    void badPageAddressIsRefused() {
        QFETCH(QString, address);
        // Stored before the dialog is built, so there is an earlier address that the refused one
        // could overwrite; the last comparison shows that it didn't.
        QSettings().setValue(QStringLiteral("vjezba/stranica"), "https://ranije.example/");
        QTemporaryDir temp;
        Opened opened;
        opened.Find<QSpinBox>("countBox")->setValue(2);
        opened.Find<QLineEdit>("folderEdit")->setText(temp.filePath("set"));
        opened.Find<QLineEdit>("pageEdit")->setText(address);
        QVERIFY(opened.Generate());
        // The whole message is compared, with the address quoted exactly as typed, including any
        // blanks.
        QCOMPARE(opened.Status(),
                 "Adresa stranice \"" + address +
                     "\" mora pocinjati sa http:// ili https:// i biti bez razmaka.");
        QVERIFY(!opened.dialog->Generating());
        QVERIFY(!QDir(temp.filePath("set")).exists() ||
                QDir(temp.filePath("set")).entryList(QDir::Files).isEmpty());
        QVERIFY(NoBoxes(opened.app.seam));
        QCOMPARE(QSettings().value(QStringLiteral("vjezba/stranica")).toString(),
                 QStringLiteral("https://ranije.example/"));
        QSettings().remove(QStringLiteral("vjezba/stranica"));
    }

    void prekiniStopsAndWritesNothing() {
        QTemporaryDir temp;
        Opened opened;
        // The largest count with a high, narrow iteration range gives enough work for the run to
        // be still going when "Prekini" is clicked.
        opened.Find<QSpinBox>("countBox")->setValue(kMaxExerciseCount);
        opened.Find<QSpinBox>("minBox")->setValue(40);
        opened.Find<QSpinBox>("maxBox")->setValue(50);
        opened.Find<QLineEdit>("folderEdit")->setText(temp.filePath("set"));
        // Generate() would wait for the end, so the click and the wait are done separately here,
        // with the running state checked between them.
        QSignalSpy ended(opened.dialog, &ExerciseDialog::GenerationEnded);
        opened.Find<QPushButton>("generateButton")->click();
        QVERIFY(opened.dialog->Generating());
        QVERIFY(opened.Find<QPushButton>("stopButton")->isEnabled());
        QVERIFY(!opened.Find<QPushButton>("generateButton")->isEnabled());
        opened.Find<QPushButton>("stopButton")->click();
        // The click on "Prekini" only asks for the stop. The end has to arrive through the event
        // loop, since wait() doesn't count a signal sent before it.
        QVERIFY(ended.wait(30000));
        QVERIFY2(opened.Status().startsWith("Prekinuto"), qPrintable(opened.Status()));
        QVERIFY(!opened.dialog->Generating());
        // Listing a folder that doesn't exist gives an empty list, so this holds whether or not
        // the folder was made.
        QVERIFY(QDir(temp.filePath("set")).entryList(QDir::Files).isEmpty());
    }

    void refusedRequestsSayWhy_data() {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("seed");
        // A fragment looked for anywhere in the status line, not the whole message.
        QTest::addColumn<QString>("status");
        QTest::newRow("range reversed") << 5 << 3 << "1"
                                        << "Raspon iteracija";
        QTest::newRow("empty seed") << 2 << 5 << ""
                                    << "Sjeme mora biti";
        // Twenty digits, above 18446744073709551615, the largest value 64 bits can hold, so the
        // text is all digits and still no usable seed.
        QTest::newRow("seed too large") << 2 << 5 << "99999999999999999999"
                                        << "Sjeme mora biti";
        // The range itself is valid, with minimum equal to maximum. The refusal comes from the
        // result: 2 tasks are asked for and 0 are found.
        QTest::newRow("cannot be met") << 50 << 50 << "1"
                                       << "daju samo 0";
    }
    void refusedRequestsSayWhy() {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(QString, seed);
        QFETCH(QString, status);
        QTemporaryDir temp;
        Opened opened;
        opened.Find<QSpinBox>("countBox")->setValue(2);
        // A spin box clamps to its own limits, so the values in the rows must lie within them. The
        // reversed row also needs the two boxes not to correct each other, or 5 and 3 would never
        // reach the check.
        opened.Find<QSpinBox>("minBox")->setValue(minimum);
        opened.Find<QSpinBox>("maxBox")->setValue(maximum);
        opened.Find<QLineEdit>("seedEdit")->setText(seed);
        opened.Find<QLineEdit>("folderEdit")->setText(temp.filePath("set"));
        QVERIFY(opened.Generate());
        QVERIFY2(opened.Status().contains(status), qPrintable(opened.Status()));
        QVERIFY(QDir(temp.filePath("set")).entryList(QDir::Files).isEmpty());
        QVERIFY(NoBoxes(opened.app.seam));
    }
};

// Supplies main() with the application object that widgets need, and runs the private slots in the
// order they are declared, between initTestCase and cleanupTestCase. The .moc include that follows
// is needed because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestExerciseDialog)
#include "test_exercise_dialog.moc"
