// The solves of the live exploration on their own: requests closer together than the
// debounce make one solve, a newer request cancels the running solve, only the newest
// request's answer is delivered, and a dropped request delivers nothing.
#include "app/grafik/live_solve.hpp"
#include "held_solver.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

using namespace gradijent;

using test::HeldSolver;

Task TextbookWith(const QString& constant) {
    return test::TaskWith("-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", constant.toStdString(),
                          true);
}

} // namespace

class TestLiveSolve : public QObject {
    Q_OBJECT
  private slots:
    // Five requests at once are one solve, of the task as it stands when it starts.
    void requestsCloseTogetherAreOneSolve() {
        HeldSolver held;
        held.release = true;
        QString constant = "1";
        LiveSolve live(held.Solver(), [&constant] { return TextbookWith(constant); });
        QSignalSpy solved(&live, &LiveSolve::Solved);
        for (const char* k : {"1", "2", "3", "4", "5"}) {
            constant = k;
            live.Request();
        }
        QVERIFY(solved.wait(20000));
        QTRY_VERIFY(!live.Busy());
        QCOMPARE(held.Started(), QStringList{"5"});
        QCOMPARE(solved.count(), 1);
        const Run run = solved.first().at(1).value<Run>();
        QCOMPARE(run.task.constant, std::string("5"));
        QCOMPARE(run.solution, Solve(TextbookWith("5")).solution);
    }

    // The same task asked again while its first solve runs: the first answer is of an
    // older request and is not delivered, though its task is the same.
    void onlyTheNewestRequestIsAnswered() {
        HeldSolver held;
        LiveSolve live(held.Solver(), [] { return TextbookWith("-10"); });
        QSignalSpy solved(&live, &LiveSolve::Solved);
        live.Request();
        QTRY_COMPARE(held.Started().size(), 1);
        live.Request();
        QTRY_VERIFY(held.cancelled.load() == 1 && held.Started().size() == 2);
        held.release = true;
        QVERIFY(solved.wait(20000));
        QTRY_VERIFY(!live.Busy());
        QCOMPARE(solved.count(), 1);
        const Run run = solved.first().at(1).value<Run>();
        QCOMPARE(run.ending.reason, EndingReason::Converged);
    }

    // Dropped while its solve runs: the solve is cancelled and nothing is delivered.
    void aDroppedRequestIsNotAnswered() {
        HeldSolver held;
        LiveSolve live(held.Solver(), [] { return TextbookWith("-10"); });
        QSignalSpy solved(&live, &LiveSolve::Solved);
        live.Request();
        QTRY_COMPARE(held.Started().size(), 1);
        live.Drop();
        QTRY_VERIFY(!live.Busy());
        QCOMPARE(held.cancelled.load(), 1);
        QCOMPARE(solved.count(), 0);
        // A request after the drop is answered again.
        held.release = true;
        live.Request();
        QVERIFY(solved.wait(20000));
    }

    // A failure outside the method reaches the line, not a box.
    void aFailureIsTold() {
        LiveSolve live(
            [](const Task&, const SolveOptions&) -> Run {
                throw std::runtime_error("Nema dovoljno memorije.");
            },
            [] { return TextbookWith("-10"); });
        QSignalSpy failed(&live, &LiveSolve::Failed);
        QSignalSpy solved(&live, &LiveSolve::Solved);
        live.Request();
        QVERIFY(failed.wait(20000));
        QCOMPARE(failed.first().at(0).toString(), QString("Nema dovoljno memorije."));
        QCOMPARE(solved.count(), 0);
    }
};

QTEST_MAIN(TestLiveSolve)
#include "test_live_solve.moc"
