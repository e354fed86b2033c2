// "Vjezbaj korak po korak": the session on the main window's task, answered through the
// window's one field and its buttons, its working, help texts and summary; the plot of the
// student's own points; the session saved and resumed, and the question before one is lost.
#include "analysis/practice/practice_saved.hpp"
#include "analysis/practice/practice_session.hpp"
#include "app/check/check_print.hpp"
#include "app/practice/practice_plot.hpp"
#include "app/practice/practice_window.hpp"
#include "plot/plot_style.hpp"
#include "solve_example.hpp"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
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

// The session's solve runs as a background job: the window shows once it is done.
PracticeWindow* OpenPractice(AppForms& app, const QString& accuracy = "10") {
    TypeWorkedExample(app, accuracy);
    app.Trigger("zadatakVjezbaj");
    auto* window = app.form1.findChild<PracticeWindow*>();
    if (window == nullptr ||
        !QTest::qWaitFor([window] { return !window->Busy() && window->isVisible(); }, 10000))
        return nullptr;
    return window;
}

// A job of the window (a new session or a resume) to its end.
bool WaitForJob(PracticeWindow& window) {
    return QTest::qWaitFor([&window] { return !window.Busy(); }, 10000);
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
        // The summary takes its room from the working, whose end stays in view.
        const QScrollBar* bar = window->findChild<QTextBrowser*>("Rad")->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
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

    // X1 and Y1 typed wrong and kept: the plot's path is the start and the student's own
    // point, with the method's point faint beside it; the next iteration starts from theirs.
    void plotFollowsTheStudentsPoints() {
        AppForms app;
        PracticeWindow* window = OpenPractice(app, "0.0001");
        QVERIFY(window);
        const PracticePlot* plot = window->Plot();
        const geometry::Polyline start{{2.0, 1.0}};
        QCOMPARE(plot->Path(), start);
        QVERIFY(plot->MethodPoints().empty());
        while (window->Session()->Current().prompt != "X1=")
            QTest::mouseClick(Button(*window, "Pokazi"), Qt::LeftButton);
        Type(*window, "1.5");
        QVERIFY(LastLines(*window, 3).contains("pogresno"));
        QTest::mouseClick(Button(*window, "Nastavi"), Qt::LeftButton);
        // Half a point is no point yet.
        QCOMPARE(plot->Path(), start);
        Type(*window, "-0,25");
        QTest::mouseClick(Button(*window, "Nastavi"), Qt::LeftButton);
        const HistoryRow& exact = window->Session()->run().history.rows[1];
        const geometry::Polyline own{{2.0, 1.0}, {1.5, -0.25}};
        QCOMPARE(plot->Path(), own);
        const geometry::Polyline method{{exact.x, exact.y}};
        QCOMPARE(plot->MethodPoints(), method);
        // Their point is where the next iteration starts.
        while (window->Session()->Current().k < 2)
            QTest::mouseClick(Button(*window, "Pokazi"), Qt::LeftButton);
        QVERIFY2(window->WorkingText().contains("Polazna tacka je:\nX1=1.50000 ; Y1=-0.25000"),
                 qPrintable(window->WorkingText()));
        // The faint ring is drawn where the method's point lies, and only there.
        QImage image = window->Plot()->Render(500, 400);
        const geometry::PlotView view = window->Plot()->ViewFor(500, 400);
        const geometry::Point ring = view.toPixels.Map({exact.x, exact.y});
        const auto faintNear = [&image](geometry::Point at, double within) {
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (std::hypot(x - at.x, y - at.y) <= within &&
                        image.pixelColor(x, y) == plot_style::kMethodPoint)
                        return true;
            return false;
        };
        QVERIFY(faintNear(ring, plot_style::kMarkerRadius + 2.0));
        // A session of right points draws no faint ring anywhere in the plot area.
        AppForms right;
        PracticeWindow* other = OpenPractice(right);
        QVERIFY(other);
        for (const QString& answer : kWorkedAnswers)
            Type(*other, answer);
        QCOMPARE(other->Plot()->Path().size(), std::size_t{2});
        QVERIFY(other->Plot()->MethodPoints().empty());
        image = other->Plot()->Render(500, 400);
        const geometry::Rect area = other->Plot()->ViewFor(500, 400).area;
        QVERIFY(!faintNear({area.left + area.width / 2, area.top + area.height / 2},
                           std::max(area.width, area.height)));
    }

    // Saved after a few answers (a wrong one kept, a wrong one pending), then resumed in
    // another window: the same working, question, summary, plot and the same next verdict.
    void saveThenResumeGivesTheSameState() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString file = folder.filePath("vjezba.txt");
        AppForms app;
        PracticeWindow* window = OpenPractice(app, "0.0001");
        QVERIFY(window);
        for (const char* answer : {"6", "4", "4", "2"})
            Type(*window, answer);
        QTest::mouseClick(Button(*window, "Nastavi"), Qt::LeftButton);
        for (const char* answer : {"2", "?", "4", "7"})
            Type(*window, answer);
        QVERIFY(Button(*window, "Nastavi")->isEnabled());
        app.seam.saveAnswer = file;
        QTest::mouseClick(Button(*window, "SnimiVjezbu"), Qt::LeftButton);
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll().toStdString(), SavePractice(*window->Session()));

        AppForms again;
        TypeWorkedExample(again);
        again.Trigger("zadatakVjezbaj");
        auto* resumed = again.form1.findChild<PracticeWindow*>();
        QVERIFY(resumed && WaitForJob(*resumed));
        // Its own fresh session has nothing to lose: no question.
        again.seam.openAnswer = file;
        QTest::mouseClick(Button(*resumed, "NastaviVjezbu"), Qt::LeftButton);
        QVERIFY(WaitForJob(*resumed));
        QVERIFY(again.seam.questions.isEmpty());
        QVERIFY(again.seam.errors.isEmpty());
        QCOMPARE(resumed->Session()->Answers(), window->Session()->Answers());
        QCOMPARE(resumed->WorkingText(), window->WorkingText());
        QCOMPARE(resumed->Session()->Current().prompt, window->Session()->Current().prompt);
        QCOMPARE(resumed->Session()->SummaryLines(), window->Session()->SummaryLines());
        QCOMPARE(resumed->Plot()->Path(), window->Plot()->Path());
        QCOMPARE(Button(*resumed, "Nastavi")->isEnabled(), true);
        Type(*window, "32");
        Type(*resumed, "32");
        QCOMPARE(resumed->WorkingText(), window->WorkingText());
        // Resumed and not changed since, it closes without a question.
        AppForms third;
        third.seam.openAnswer = file;
        TypeWorkedExample(third);
        third.Trigger("zadatakVjezbaj");
        auto* plain = third.form1.findChild<PracticeWindow*>();
        QVERIFY(plain && WaitForJob(*plain));
        QTest::mouseClick(Button(*plain, "NastaviVjezbu"), Qt::LeftButton);
        QVERIFY(WaitForJob(*plain));
        QVERIFY(plain->close());
        QVERIFY(third.seam.questions.isEmpty());
    }

    // An unfinished session with answers not saved is lost only after "Da": on closing the
    // window, on a new session from the menu and on resuming another.
    void askBeforeDiscarding_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("agree");
        for (const char* how : {"zatvori", "glavni", "nova", "nastavi"}) {
            QTest::newRow(qPrintable(QString("%1 da").arg(how))) << how << true;
            QTest::newRow(qPrintable(QString("%1 ne").arg(how))) << how << false;
        }
    }
    void askBeforeDiscarding() {
        QFETCH(QString, how);
        QFETCH(bool, agree);
        QTemporaryDir folder;
        const QString other = folder.filePath("druga.txt");
        {
            PracticeSession saved(Task{"X^2+2Y^2", {"X+Y<=10"}, "2", "1", "10", "1", false});
            saved.Answer("6");
            QFile file(other);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::fromStdString(SavePractice(saved)));
        }
        AppForms app;
        PracticeWindow* window = OpenPractice(app);
        QVERIFY(window);
        // A session without answers is closed without a word.
        QVERIFY(window->close());
        QVERIFY(app.seam.questions.isEmpty());
        window = OpenPractice(app);
        QVERIFY(window);
        for (const char* answer : {"6", "4", "4"})
            Type(*window, answer);
        app.seam.answer = agree;
        if (how == "zatvori") {
            QCOMPARE(window->close(), agree);
        } else if (how == "glavni") {
            // Closing the main window closes the program, the practice with it.
            app.form1.show();
            QCOMPARE(app.form1.close(), agree);
            QCOMPARE(app.form1.isVisible(), !agree);
        } else if (how == "nova") {
            app.Trigger("zadatakVjezbaj");
        } else {
            app.seam.openAnswer = other;
            QTest::mouseClick(Button(*window, "NastaviVjezbu"), Qt::LeftButton);
        }
        QVERIFY(WaitForJob(*window));
        QCOMPARE(app.seam.questions.size(), 1);
        QVERIFY(app.seam.questions[0].contains("Odbaciti vjezbu?"));
        const std::size_t kept = agree ? (how == "nastavi" ? 1 : 0) : 3;
        if ((how == "zatvori" || how == "glavni") && agree) {
            QVERIFY(!window->Session());
            QVERIFY(!window->isVisible());
        } else {
            QVERIFY(window->Session());
            QCOMPARE(window->Session()->Answers().size(), kept);
        }
        // A finished session is closed without a question.
        window = OpenPractice(app);
        QVERIFY(window);
        if (window->Session()->Answers().size() > 0) {
            app.seam.answer = true;
            QVERIFY(window->close());
            window = OpenPractice(app);
            QVERIFY(window);
        }
        const qsizetype asked = app.seam.questions.size();
        for (const QString& answer : kWorkedAnswers)
            Type(*window, answer);
        QVERIFY(window->Finished());
        QVERIFY(window->close());
        QCOMPARE(app.seam.questions.size(), asked);
    }

    // The solve runs on the background job: the window waits for it, and its progress box's
    // "Prekini" leaves no session.
    void openingRunsAsAJobThatCanBeCancelled() {
        AppForms app;
        app.TypeTask("-X^2+Y", {"X+Y<=0.5"}, "0.5", "0", "0", "0");
        app.ChooseMaximize(true);
        app.Trigger("zadatakVjezbaj");
        auto* window = app.form1.findChild<PracticeWindow*>();
        QVERIFY(window);
        QVERIFY(window->Busy());
        QVERIFY(!window->isVisible());
        QSignalSpy ended(window, &PracticeWindow::OpenEnded);
        auto* progress = app.form1.findChild<QProgressDialog*>("PracticeProgress");
        QVERIFY(progress);
        auto* prekini = progress->findChild<QPushButton*>();
        QVERIFY(prekini);
        QCOMPARE(prekini->text(), QString("Prekini"));
        prekini->click();
        QVERIFY(ended.wait(20000));
        QVERIFY(!window->Busy());
        QVERIFY(!window->Session());
        QVERIFY(!window->isVisible());
        QVERIFY(app.seam.errors.isEmpty());
        QVERIFY(app.seam.infos.isEmpty());
    }
};

QTEST_MAIN(TestPracticeWindow)
#include "test_practice_window.moc"
