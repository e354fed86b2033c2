// "&Izracunaj" through the menu: the solve runs on a worker thread and its record is
// replayed into the window, with the log, the result fields and the boxes in their order;
// refusals, faults, the progress dialog, its cancel, and a window that stays alive
// through a long solve.
#include "solve_example.hpp"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Later than the half second by far even on a loaded machine, earlier than Qt's 4 s.
constexpr int kShownWithin = 2500;

using gradijent::SolveOptions;

// Spins as a long solve does, polling the cancel flag once per "iteration", until the
// flag is set or the time is up; then runs the real solve, which polls the same flag.
gradijent::SolveRun::Solver LongSolve(std::chrono::milliseconds duration) {
    return [duration](const gradijent::Task& task, const SolveOptions& options) {
        const auto end = std::chrono::steady_clock::now() + duration;
        long iteration = 0;
        while (std::chrono::steady_clock::now() < end && !options.cancelRequested(++iteration))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return gradijent::Solve(task, options);
    };
}

QProgressDialog* Progress(AppForms& app) {
    return app.form1.findChild<QProgressDialog*>("ProgressDialog");
}

QString ProgressLabel(AppForms& app) {
    QProgressDialog* dialog = Progress(app);
    return dialog ? dialog->findChild<QLabel*>()->text() : QString();
}

bool InputEnabled(AppForms& app) {
    return app.form1.centralWidget()->isEnabled() && app.Item("Izracunaj")->isEnabled() &&
           app.Item("zadatakNovi")->isEnabled();
}

// Counts the paint events of a widget.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class TestSolve : public QObject {
    Q_OBJECT
  private slots:
    void workedExample() {
        AppForms app;
        app.form1.show();
        TypeWorkedExample(app);
        app.Edit("Edit3")->setFocus();
        QVERIFY(app.Solve());
        QVERIFY(app.seam.infos.isEmpty());
        QVERIFY(app.seam.errors.isEmpty());
        QCOMPARE(LogLines(app), WorkedExampleLog());
        QCOMPARE(app.Edit("Edit2")->text(), QString("(X,Y)=0.66667 ; -0.33333"));
        QCOMPARE(app.Edit("Edit7")->text(), QString("1"));
        // The intake upper-cased, trimmed and compacted the fields in the window.
        QCOMPARE(app.Edit("Edit1")->text(), QString("X^2+2Y^2"));
        QCOMPARE(app.Memo("Memo1")->toPlainText(), QString("X+Y<=10\n\n"));
        QCOMPARE(app.Edit("Edit4")->text(), QString("1"));
        // The window takes input again, where it was before the solve.
        QVERIFY(InputEnabled(app));
        QCOMPARE(app.form1.focusWidget(), app.Edit("Edit3"));
        // No solve this short leaves a progress dialog behind.
        QVERIFY(!Progress(app));
    }

    void refusalKeepsThePreviousResults_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString empty =
            "Jedno ili vise polja za unos je prazno !\nUnesite podatke u sva polja.";
        QTest::newRow("empty objective") << "Edit1"
                                         << "" << empty;
        QTest::newRow("empty constraints") << "Memo1"
                                           << "" << empty;
        QTest::newRow("empty start X") << "Edit3"
                                       << "" << empty;
        QTest::newRow("empty start Y") << "Edit4"
                                       << "" << empty;
        QTest::newRow("empty accuracy") << "Edit5"
                                        << "" << empty;
        QTest::newRow("empty constant") << "Edit6"
                                        << "" << empty;
        QTest::newRow("start point outside") << "Memo1"
                                             << "x+y<=1"
                                             << "Pocetna tacka ne ispunjava ogranicenja!";
    }
    void refusalKeepsThePreviousResults() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        AppForms app;
        TypeWorkedExample(app);
        QVERIFY(app.Solve());
        const QStringList log = LogLines(app);

        if (auto* memo = app.Memo(qPrintable(field)))
            memo->setPlainText(text);
        else
            app.Edit(qPrintable(field))->setText(text);
        QVERIFY(app.Solve());

        QCOMPARE(app.seam.infos, QStringList{message});
        QCOMPARE(LogLines(app), log);
        QCOMPARE(app.Edit("Edit2")->text(), QString("(X,Y)=0.66667 ; -0.33333"));
        QCOMPARE(app.Edit("Edit7")->text(), QString("1"));
        // The results on view are not those of the task in the fields: marked, as on the page.
        QVERIFY(!app.Find<QLabel>(*app.form1.centralWidget(), "EarlierResults")->isHidden());
    }

    // A fault before the new log leaves the earlier task's results: they are greyed, with
    // the note in the hint's place already behind the error box, until the next good
    // solve or until the results are emptied.
    void faultBeforeTheLogMarksTheEarlierResults() {
        AppForms app;
        app.form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app.form1));
        TypeWorkedExample(app);
        QVERIFY(app.Solve());
        auto* note = app.Find<QLabel>(*app.form1.centralWidget(), "EarlierResults");
        auto* hint = app.Find<QLabel>(*app.form1.centralWidget(), "Label13");
        QVERIFY(!note->isVisible());
        QVERIFY(hint->isVisible());
        QWidget* const results[] = {app.Edit("Edit2"), app.Edit("Edit7"), app.Memo("Memo2")};
        const auto colour = [](QWidget* widget) {
            return widget->palette().color(QPalette::Active, QPalette::Text);
        };
        const QColor normal = colour(app.Edit("Edit2"));
        const QColor grey = app.Edit("Edit2")->palette().color(QPalette::Disabled, QPalette::Text);
        QVERIFY(normal != grey);
        const QStringList log = LogLines(app);

        bool noteBehindBox = false;
        app.seam.onBox = [&](const QString&) { noteBehindBox = note->isVisible(); };
        // The gradient vanishes at the start: 0/0 before the first log line.
        app.TypeTask("X^2+Y^2", {"X<=10"}, "0", "0", "0.01", "1");
        QVERIFY(app.Solve());
        QCOMPARE(app.seam.errors, QStringList{"Invalid floating point operation"});
        QVERIFY(noteBehindBox);
        QVERIFY(note->isVisible());
        QVERIFY(!hint->isVisible());
        QCOMPARE(note->text(),
                 QString("Prikazani rezultati su od ranijeg zadatka: novi zadatak nije rijesen."));
        // The whole note inside the results' group.
        QVERIFY(note->heightForWidth(note->width()) <= note->height());
        QVERIFY(note->geometry().bottom() < note->parentWidget()->height());
        QCOMPARE(LogLines(app), log);
        QCOMPARE(app.Edit("Edit2")->text(), QString("(X,Y)=0.66667 ; -0.33333"));
        for (QWidget* result : results)
            QCOMPARE(colour(result), grey);

        app.seam.onBox = nullptr;
        TypeWorkedExample(app);
        QVERIFY(app.Solve());
        QVERIFY(!note->isVisible());
        QVERIFY(hint->isVisible());
        for (QWidget* result : results)
            QCOMPARE(colour(result), normal);

        // Emptied results are nobody's.
        app.TypeTask("X^2+Y^2", {"X<=10"}, "0", "0", "0.01", "1");
        QVERIFY(app.Solve());
        QVERIFY(note->isVisible());
        app.Trigger("zadatakNovi");
        QVERIFY(!note->isVisible());
        QVERIFY(hint->isVisible());
        QCOMPARE(colour(app.Edit("Edit2")), normal);
    }

    // An empty field ends the command before the intake touches the window.
    void emptyFieldLeavesTheInputsAsTyped() {
        AppForms app;
        TypeWorkedExample(app);
        app.Edit("Edit6")->clear();
        QVERIFY(app.Solve());
        QCOMPARE(app.Edit("Edit1")->text(), QString("x^2+2y^2 "));
        QCOMPARE(app.Memo("Memo1")->toPlainText(), QString("\n  x+y<=10\n"));
        QCOMPARE(app.Memo("Memo2")->toPlainText(), QString());
    }

    // The box of a refusal comes after the intake rewrote the fields; the box of a
    // divergence before the results it announces and the log's closing line.
    void boxesComeBetweenTheSameWrites() {
        AppForms app;
        TypeWorkedExample(app);
        app.Memo("Memo1")->setPlainText("x+y<=1");
        QStringList behindRefusal;
        app.seam.onBox = [&](const QString&) {
            behindRefusal << app.Edit("Edit1")->text() << app.Memo("Memo1")->toPlainText();
        };
        QVERIFY(app.Solve());
        QCOMPARE(behindRefusal, (QStringList{"X^2+2Y^2", "X+Y<=1"}));

        app.TypeTask("X^2+Y^2", {"X<=100"}, "1", "1", "0.001", "1");
        app.ChooseMaximize(true);
        QStringList behindDivergence;
        app.seam.onBox = [&](const QString&) {
            behindDivergence << app.Edit("Edit2")->text() << LogLines(app).last();
        };
        QVERIFY(app.Solve());
        QCOMPARE(behindDivergence, (QStringList{"", kRule}));
        QCOMPARE(app.Edit("Edit2")->text(), QString("Zadatak DIVERGIRA !"));
        QCOMPARE(LogLines(app).last(), QString("ZADATAK DIVERGIRA !"));
    }

    // Maximising -X^2-Y^2 from (1, 1) lands on (0, 0), where the gradient vanishes and
    // the next step divides zero by zero.
    void faultKeepsTheCutOffLog() {
        AppForms app;
        TypeWorkedExample(app);
        QVERIFY(app.Solve());
        app.TypeTask("-X^2-Y^2", {"X+Y<=10"}, "1", "1", "0.1", "1");
        app.ChooseMaximize(true);
        QVERIFY(app.Solve());

        QCOMPARE(app.seam.errors, QStringList{"Invalid floating point operation"});
        QVERIFY(app.seam.infos.isEmpty());
        const QStringList log = LogLines(app);
        QCOMPARE(log.size(), 19);
        QCOMPARE(log[4], QString("F(X0,Y0)=-2.00000"));
        QCOMPARE(log.mid(15), (QStringList{"Pa je:", "| F(X1,Y1)-F(X0,Y0) |=2.00000>0.1",
                                           "Algoritam se nastavlja ...", kRule}));
        // The results on view belong to the log on view: the fault came after the new log
        // began, so the previous task's results are gone.
        QVERIFY(app.Edit("Edit2")->text().isEmpty());
        QVERIFY(app.Edit("Edit7")->text().isEmpty());
        QVERIFY(InputEnabled(app));
        // The window goes on: the next solve runs as usual.
        TypeWorkedExample(app);
        QVERIFY(app.Solve());
        QCOMPARE(LogLines(app), WorkedExampleLog());
    }

    // After a diverging task, a task that ends by a fault once its log has begun leaves no
    // stale "Zadatak DIVERGIRA !" beside its log.
    void noStaleResultAfterAFault() {
        AppForms app;
        app.TypeTask("-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", "10");
        app.ChooseMaximize(true);
        QVERIFY(app.Solve());
        QCOMPARE(app.Edit("Edit2")->text(), QString("Zadatak DIVERGIRA !"));
        app.TypeTask("2X+4Y-X^2-Y^2", {"X+Y<=10"}, "0", "0", "0.001", "-10");
        QVERIFY(app.Solve());
        QCOMPARE(app.seam.errors.last(), QString("Invalid floating point operation"));
        QCOMPARE(LogLines(app).value(1), QString("Iteracija 0:"));
        QVERIFY(app.Edit("Edit2")->text().isEmpty());
        QVERIFY(app.Edit("Edit7")->text().isEmpty());
    }

    // A solve that is still running after half a second gets the progress dialog;
    // "Prekini" in it ends the solve with its own box, and the window took no command
    // meanwhile.
    void prekiniCancelsALongSolve() {
        AppForms app;
        app.form1.show();
        app.form1.SetSolver(LongSolve(std::chrono::minutes(5)));
        // With accuracy 1 the real solve goes on after iteration 1, where it polls.
        TypeWorkedExample(app, "1");
        QSignalSpy ended(&app.form1, &gradijent::TForm1::SolveEnded);
        app.Trigger("Izracunaj");
        QVERIFY(app.form1.Solving());
        QVERIFY(!InputEnabled(app));
        QVERIFY(!Progress(app)->isVisible());
        app.Trigger("zadatakNovi");
        QCOMPARE(app.Edit("Edit1")->text(), QString("x^2+2y^2 "));

        QTRY_VERIFY(Progress(app)->isVisible());
        QProgressDialog* dialog = Progress(app);
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->windowTitle(), QString("Izracunavanje..."));
        QTRY_VERIFY(
            ProgressLabel(app).startsWith("Algoritam se izvrsava ...\nIzvrseno iteracija: ") &&
            !ProgressLabel(app).endsWith(": 0"));
        auto* prekini = dialog->findChild<QPushButton*>();
        QCOMPARE(prekini->text(), QString("Prekini"));
        prekini->click();
        QVERIFY(ended.wait());

        QCOMPARE(app.seam.infos, QStringList{"Algoritam je prekinut na zahtjev korisnika."});
        QCOMPARE(app.Edit("Edit2")->text(), QString("Algoritam prekinut !"));
        QCOMPARE(app.Edit("Edit7")->text(), QString("1"));
        QCOMPARE(LogLines(app).last(), QString("ALGORITAM PREKINUT !"));
        QVERIFY(!Progress(app));
        QVERIFY(InputEnabled(app));
        // Once the solve is over, the commands run again.
        app.Trigger("zadatakNovi");
        QVERIFY(app.Edit("Edit1")->text().isEmpty());
    }

    // A solve held until the test lets it go: the progress dialog is up after the half
    // second, and well before Qt's default of 4 s.
    void progressDialogShowsAfterHalfASecond() {
        AppForms app;
        app.form1.show();
        std::atomic<bool> release{false};
        app.form1.SetSolver([&release](const gradijent::Task& task, const SolveOptions& options) {
            while (!release.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return gradijent::Solve(task, options);
        });
        TypeWorkedExample(app);
        QSignalSpy ended(&app.form1, &gradijent::TForm1::SolveEnded);
        QElapsedTimer clock;
        clock.start();
        app.Trigger("Izracunaj");
        QVERIFY(Progress(app));
        // Waits on the dialog, not on the clock: a loaded machine only makes it later. The
        // bound still catches the box that keeps Qt's own 4 s.
        const bool shown =
            QTest::qWaitFor([&app] { return Progress(app)->isVisible(); }, kShownWithin);
        const qint64 shownAt = clock.elapsed();
        release.store(true);
        QVERIFY(ended.wait());
        QVERIFY2(shown, qPrintable(QString::number(shownAt)));
        // Qt's coarse timers may fire up to 5 % early.
        QVERIFY2(shownAt >= gradijent::SolveRun::kShowAfterMs * 95 / 100 - 5,
                 qPrintable(QString::number(shownAt)));
        QCOMPARE(LogLines(app), WorkedExampleLog());
    }

    // Closing the progress dialog by its close box cancels as the button does, and the
    // main window stays open while a solve runs.
    void closingTheProgressDialogCancels() {
        AppForms app;
        app.form1.show();
        app.form1.SetSolver(LongSolve(std::chrono::minutes(5)));
        TypeWorkedExample(app, "1");
        QSignalSpy ended(&app.form1, &gradijent::TForm1::SolveEnded);
        app.Trigger("Izracunaj");
        QVERIFY(!app.form1.close());
        QVERIFY(app.form1.isVisible());
        QTRY_VERIFY(Progress(app)->isVisible());
        Progress(app)->close();
        QVERIFY(ended.wait());
        QCOMPARE(app.seam.infos, QStringList{"Algoritam je prekinut na zahtjev korisnika."});
    }

    // Ten seconds of solving: the window repaints and the count moves on all the while,
    // and the record of the real solve that follows is replayed as usual.
    void windowStaysAliveThroughATenSecondSolve() {
        AppForms app;
        app.form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app.form1));
        app.form1.SetSolver(LongSolve(std::chrono::seconds(10)));
        TypeWorkedExample(app);
        PaintCounter counter;
        app.Memo("Memo2")->viewport()->installEventFilter(&counter);
        QSignalSpy ended(&app.form1, &gradijent::TForm1::SolveEnded);
        QElapsedTimer clock;
        clock.start();
        app.Trigger("Izracunaj");

        QTRY_VERIFY(Progress(app) && Progress(app)->isVisible());
        for (int round = 0; round < 3; ++round) {
            const int paints = counter.paints;
            const QString count = ProgressLabel(app);
            app.Memo("Memo2")->viewport()->update();
            QTRY_VERIFY(counter.paints > paints);
            QTRY_VERIFY(ProgressLabel(app) != count);
            QVERIFY(app.form1.Solving());
        }
        QVERIFY(ended.wait(30000));
        QVERIFY(clock.elapsed() >= 10000);
        QCOMPARE(LogLines(app), WorkedExampleLog());
        QVERIFY(app.seam.infos.isEmpty());
        QVERIFY(InputEnabled(app));
    }

    // The box that ends a run keeps its text; the explanation of the ending and the true
    // optimum come beneath it. A normal ending has no box, a refused field only
    // its own.
    void endingBoxCarriesTheExplanation_data() {
        QTest::addColumn<QString>("objective");
        QTest::addColumn<QString>("constraints");
        QTest::addColumn<QString>("x0");
        QTest::addColumn<QString>("constant");
        QTest::addColumn<bool>("maximize");
        QTest::addColumn<QString>("error");       // the error box's text, or ""
        QTest::addColumn<QString>("info");        // the information box's text, or ""
        QTest::addColumn<QStringList>("details"); // pieces of the detailed text, in order
        QTest::newRow("fault at the true optimum")
            << "2X+4Y-X^2-Y^2"
            << "X+Y<=10"
            << "0"
            << "1" << true << "Invalid floating point operation"
            << ""
            << QStringList{"tacka je stacionarna", "Ta tacka jeste tacan optimum zadatka",
                           "\nTacan optimum: (X,Y)=1.00000 ; 2.00000 ; F=5.00000 ; udaljenost "
                           "od tacke metode: 0.00000"};
        QTest::newRow("divergence with the sign against max")
            << "-X^2-Y^2+4X+6Y"
            << "X+Y<=3"
            << "0"
            << "10" << true << ""
            << "Sa ovim parametrima zadatak DIVERGIRA jer\nprirastaj fc-ije RASTE!"
            << QStringList{"Promjena funkcije je porasla", "pokusajte K=-10.",
                           "Tacan optimum: (X,Y)=1.00000 ; 2.00000 ; F=11.00000"};
        QTest::newRow("start point outside")
            << "-X^2-Y^2+4X+6Y"
            << "X+Y<=3"
            << "5"
            << "-10" << true << ""
            << "Pocetna tacka ne ispunjava ogranicenja!"
            << QStringList{"narusava ogranicenje 1 (X+Y<=3) za 2.00000",
                           "Tacan optimum: (X,Y)=1.00000 ; 2.00000 ; F=11.00000"};
        QTest::newRow("no box at a normal end") << "-X^2-Y^2+4X+6Y"
                                                << "X+Y<=3"
                                                << "0"
                                                << "-10" << true << ""
                                                << "" << QStringList{};
        QTest::newRow("a refused field explains itself")
            << "X^3"
            << "X+Y<=10"
            << "2"
            << "1" << false << ""
            << "Funkcija cilja nije ispravno zapisana!\nDozvoljeni clanovi su: a, aX, aY, aX^2, "
               "aY^2, aXY."
            << QStringList{};
    }
    void endingBoxCarriesTheExplanation() {
        QFETCH(QString, objective);
        QFETCH(QString, constraints);
        QFETCH(QString, x0);
        QFETCH(QString, constant);
        QFETCH(bool, maximize);
        QFETCH(QString, error);
        QFETCH(QString, info);
        QFETCH(QStringList, details);
        AppForms app;
        app.TypeTask(objective.toStdString(), {constraints.toStdString()}, x0.toStdString(), "0",
                     "0.001", constant.toStdString());
        app.ChooseMaximize(maximize);
        QVERIFY(app.Solve());
        QCOMPARE(app.seam.errors, error.isEmpty() ? QStringList{} : QStringList{error});
        QCOMPARE(app.seam.infos, info.isEmpty() ? QStringList{} : QStringList{info});
        if (details.isEmpty()) {
            QVERIFY(app.seam.details.isEmpty());
            return;
        }
        QCOMPARE(app.seam.details.size(), 1);
        qsizetype from = 0;
        for (const QString& piece : details) {
            const qsizetype at = app.seam.details[0].indexOf(piece, from);
            QVERIFY2(at >= 0, qPrintable(piece + " in " + app.seam.details[0]));
            from = at + piece.size();
        }
    }
};

QTEST_MAIN(TestSolve)
#include "test_solve.moc"
