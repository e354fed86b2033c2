// "Vjezbaj korak po korak": the session on the main window's task, answered through the
// window's one field and its buttons, its working, help texts and summary.
#include "analysis/practice/practice_session.hpp"
#include "app/check/check_print.hpp"
#include "app/practice/practice_window.hpp"
#include "solve_example.hpp"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

#include <algorithm>

using namespace gradijent;

namespace {

// The worked example answered by hand: dF/dX of X^2 is 2X=4 and dF/dY of 2Y^2 is 4Y=4 at
// (2, 1); on the line X=2+4h, Y=1+4h F(h)=6+32h+48h^2, so dF/dh=32+96h, h=-1/3, the new
// point (2/3, -1/3) with F=2/3 and the change 6-2/3.
const QStringList kWorkedAnswers{"6",       "4",        "4",       "4",      "4",
                                 "4",       "4",        "32",      "96",     "-0.33333",
                                 "0,66667", "-0.33333", "0.66667", "5.33333"};

PracticeWindow* OpenPractice(AppForms& app) {
    TypeWorkedExample(app);
    app.Trigger("zadatakVjezbaj");
    auto* window = app.form1.findChild<PracticeWindow*>();
    return window != nullptr && window->isVisible() ? window : nullptr;
}

// Types the answer into the field and presses Enter, as a student does.
void Type(PracticeWindow& window, const QString& answer) {
    window.Field()->clear();
    QTest::keyClicks(window.Field(), answer);
    QTest::keyClick(window.Field(), Qt::Key_Return);
}

QPushButton* Button(PracticeWindow& window, const char* name) {
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

QString LastLines(const PracticeWindow& window, int count) {
    const QStringList lines = window.WorkingText().split('\n');
    return lines.mid(std::max<qsizetype>(0, lines.size() - count)).join('\n');
}

QString Joined(const std::vector<std::string>& lines) {
    QStringList all;
    for (const std::string& line : lines)
        all << QString::fromStdString(line);
    return all.join('\n');
}

} // namespace

class TestPracticeWindow : public QObject {
    Q_OBJECT
  private slots:
    void workedExampleRightToItsSummary() {
        AppForms app;
        PracticeWindow* window = OpenPractice(app);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The first blank is marked and the field waits for it.
        QVERIFY2(window->WorkingText().endsWith("-> F(X0,Y0)= ?"),
                 qPrintable(window->WorkingText()));
        QVERIFY(!Button(*window, "Nastavi")->isEnabled());
        for (const QString& answer : kWorkedAnswers) {
            QVERIFY(!window->Finished());
            Type(*window, answer);
            QVERIFY2(LastLines(*window, 6).contains("tacno"), qPrintable(answer));
        }
        QVERIFY(window->Finished());
        QVERIFY(!window->Field()->isEnabled());
        QVERIFY(window->WorkingText().contains("| F(X1,Y1)-F(X0,Y0) |=5.33333<=10"));
        QVERIFY(window->WorkingText().contains("Kraj algoritma !"));
        QVERIFY(!window->WorkingText().contains("pogresno"));
        // Fourteen numbers, all at the first try: two terms, two of each pair.
        const QString summary = window->SummaryLabel()->text();
        QVERIFY2(summary.contains("clan izvoda: 2 / 0 / 0 / 0"), qPrintable(summary));
        QCOMPARE(summary.split('\n').size(), 10); // the heading and nine kinds asked
    }

    // dF/dY of 2Y^2 given as 2 and kept: wrong, then dy=2 from it is consistent, in the
    // check's colours.
    void wrongTermKeptIsConsistentLater() {
        AppForms app;
        PracticeWindow* window = OpenPractice(app);
        QVERIFY(window);
        for (const char* answer : {"6", "4", "4"})
            Type(*window, answer);
        Type(*window, "2");
        QVERIFY(LastLines(*window, 4).contains("pogresno"));
        QVERIFY(Button(*window, "Nastavi")->isEnabled());
        QTest::mouseClick(Button(*window, "Nastavi"), Qt::LeftButton);
        QVERIFY(!Button(*window, "Nastavi")->isEnabled());
        QVERIFY(window->WorkingText().contains("Nastavljas sa svojim brojem 2."));
        Type(*window, "2");
        QVERIFY2(LastLines(*window, 4).contains("dosljedno, tacno je 4.00000"),
                 qPrintable(window->WorkingText()));
        const QString html = window->findChild<QTextBrowser*>("Rad")->toHtml();
        QVERIFY(html.contains(VerdictColour(CellVerdict::Consistent).name(), Qt::CaseInsensitive));
        QVERIFY(html.contains(VerdictColour(CellVerdict::Wrong).name(), Qt::CaseInsensitive));
        // The rest from the student's own numbers (dy=2: A=24, B=48, h=-0.5, (0, 0), F=0).
        for (const char* answer : {"4", "2", "24", "48", "-0.5", "0", "0", "0", "6"})
            Type(*window, answer);
        QVERIFY(window->Finished());
        QVERIFY(window->SummaryLabel()->text().contains("clan izvoda: 1 / 0 / 0 / 1"));

        QVERIFY(QDir().mkpath(GRADIJENT_SCREENSHOT_DIR));
        const QString file = QDir(GRADIJENT_SCREENSHOT_DIR).filePath("practice_window.png");
        QVERIFY(window->grab().save(file, "PNG"));
        qInfo("screenshot: %s", qPrintable(file));
    }

    // The buttons and the typed requests answer with the session's own texts: the same
    // lines a session in the core gives at the same question.
    void helpShowsTheSessionsTexts_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("expected");
        QTest::newRow("savjet") << "Savjet"
                                << "?"
                                << "Pogledaj clan +2Y^2: njegov izvod po Y u tacki X0=2 ; Y0=1.";
        QTest::newRow("pravilo") << "Pravilo"
                                 << "??"
                                 << "dF/dY od aY^2 je 2aY (ovdje a=2)";
        QTest::newRow("pokazi") << "Pokazi"
                                << "!"
                                << "pokazano, tacno je 4.00000";
    }
    void helpShowsTheSessionsTexts() {
        QFETCH(QString, button);
        QFETCH(QString, request);
        QFETCH(QString, expected);
        for (const bool typed : {false, true}) {
            AppForms app;
            PracticeWindow* window = OpenPractice(app);
            QVERIFY(window);
            PracticeSession core(Task{"X^2+2Y^2", {"X+Y<=10"}, "2", "1", "10", "1", false});
            for (const char* answer : {"6", "4", "4"}) {
                Type(*window, answer);
                core.Answer(answer);
            }
            const QString before = window->WorkingText();
            if (typed)
                Type(*window, request);
            else
                QTest::mouseClick(Button(*window, qPrintable(button)), Qt::LeftButton);
            const QString reply = Joined(core.Answer(request.toStdString()).lines);
            QVERIFY(!reply.isEmpty());
            QVERIFY2(reply.contains(expected), qPrintable(reply));
            const QString added = window->WorkingText().mid(before.lastIndexOf("\n-> ") + 1);
            for (const QString& line : reply.split('\n'))
                QVERIFY2(added.contains(line), qPrintable(added + "\n---\n" + line));
            // The shown value closes the question; a hint or the rule keeps it waiting.
            QCOMPARE(window->WorkingText().endsWith("-> dF/dY clana +2Y^2= ?"), request != "!");
        }
    }
};

QTEST_MAIN(TestPracticeWindow)
#include "test_practice_window.moc"
