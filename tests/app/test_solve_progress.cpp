// The cancel poll of a solve, on a clock that the test moves by hand.
#include "app/solve_progress.hpp"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <QtTest>

#include <chrono>

using gradijent::SolveProgress;
using namespace std::chrono_literals;

// Checks the cancel poll of a solve without real waiting: each test builds a SolveProgress on the
// shared window_, moves now_ forward and calls Poll with an iteration count. The dialog is looked
// up as a child of window_, so a SolveProgress has to take its dialog with it when it dies, or the
// next test would find the old one. Poll answers true once a cancel was asked for.
class TestSolveProgress : public QObject {
    Q_OBJECT
  private:
    std::chrono::steady_clock::time_point now_{};
    QWidget window_;

    SolveProgress::Clock Clock() {
        // Captures this, not a copy of the time, so moving now_ after construction is seen by the
        // next Poll.
        return [this] { return now_; };
    }
    QDialog* Dialog() { return window_.findChild<QDialog*>("ProgressDialog"); }
    QString Shown() { return Dialog()->findChild<QLabel*>("Label2")->text(); }

  private slots:
    void init() { now_ = {}; }

    void staysHiddenForHalfASecond() {
        SolveProgress progress(&window_, Clock());
        // 499 ms is the last step before the dialog is due at 500 ms.
        for (auto at : {0ms, 100ms, 499ms}) {
            now_ = std::chrono::steady_clock::time_point(at);
            QVERIFY(!progress.Poll(1));
        }
        QVERIFY(!Dialog());
    }

    void showsTheCountAndRefreshesIt() {
        SolveProgress progress(&window_, Clock());
        now_ += 500ms;
        QVERIFY(!progress.Poll(7));
        QVERIFY(Dialog() && Dialog()->isVisible() && Dialog()->isModal());
        QCOMPARE(Dialog()->windowTitle(), QString("Izracunavanje..."));
        QCOMPARE(Shown(), QString("Izvrseno iteracija: 7"));
        now_ += 49ms; // too soon to look again
        QVERIFY(!progress.Poll(8));
        QCOMPARE(Shown(), QString("Izvrseno iteracija: 7"));
        // 49 ms + 1 ms makes the 50 ms between two refreshes; the count 8 polled in between is
        // never shown.
        now_ += 1ms;
        QVERIFY(!progress.Poll(1234));
        QCOMPARE(Shown(), QString("Izvrseno iteracija: 1234"));
    }

    void prekiniAnswersTrueFromThenOn() {
        SolveProgress progress(&window_, Clock());
        now_ += 600ms;
        QVERIFY(!progress.Poll(3));
        Dialog()->findChild<QPushButton*>("Button1")->click();
        QVERIFY(!Dialog()->isVisible());
        // Even before the next breath is due, the request stands.
        QVERIFY(progress.Poll(4));
        now_ += 1s;
        QVERIFY(progress.Poll(5));
    }

    void closeHidesWithoutCancelling() {
        SolveProgress progress(&window_, Clock());
        now_ += 600ms;
        progress.Poll(3);
        progress.Close();
        // The dialog is hidden here as after "Prekini", but the later poll must still answer
        // false.
        QVERIFY(!Dialog()->isVisible());
        now_ += 1s;
        QVERIFY(!progress.Poll(4));
    }

    void dialogGoesWithTheSolve() {
        {
            SolveProgress progress(&window_, Clock());
            now_ += 600ms;
            progress.Poll(1);
            QVERIFY(Dialog());
        }
        QVERIFY(!Dialog());
    }
};

QTEST_MAIN(TestSolveProgress)
#include "test_solve_progress.moc"
