// The desktop's one way to do long work: on a worker thread, its result delivered on the
// UI thread after the worker ended, stopped by a cancel, the UI answering meanwhile.
#include "app/background_job.hpp"

#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

using gradijent::BackgroundJob;
using gradijent::JobControl;

// Long enough that a test that waits for it has failed anyway.
constexpr auto kNoLongerThan = std::chrono::seconds(60);

// Spins until released or canceled, reporting each turn; true when it was canceled.
bool SpinUntil(JobControl& control, const std::atomic<bool>& release) {
    const auto until = std::chrono::steady_clock::now() + kNoLongerThan;
    long turn = 0;
    while (!release.load() && std::chrono::steady_clock::now() < until) {
        if (control.Canceled())
            return true;
        control.Report(++turn, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Waits until the flag is set, for as long as a test would wait anyway.
void SpinUntilSet(const std::atomic<bool>& flag) {
    const auto until = std::chrono::steady_clock::now() + kNoLongerThan;
    while (!flag.load() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace

class TestBackgroundJob : public QObject {
    Q_OBJECT
  private slots:
    // The sum is worked out on the worker; the result is handed over on the UI thread.
    void resultArrivesOnTheUiThread_data() {
        QTest::addColumn<long>("n");
        QTest::newRow("none") << 0L;
        QTest::newRow("one") << 1L;
        QTest::newRow("a million") << 1000000L;
    }
    void resultArrivesOnTheUiThread() {
        QFETCH(long, n);
        BackgroundJob job;
        QSignalSpy finished(&job, &BackgroundJob::Finished);
        QThread* workedOn = nullptr;
        QThread* deliveredOn = nullptr;
        bool runningWhenDelivered = true;
        long delivered = -1;
        job.Start<long>(
            [n, &workedOn](JobControl& control) {
                workedOn = QThread::currentThread();
                long sum = 0;
                for (long i = 1; i <= n; ++i) {
                    sum += i;
                    control.Report(i, n);
                }
                return sum;
            },
            [&](long sum) {
                deliveredOn = QThread::currentThread();
                runningWhenDelivered = job.Running();
                delivered = sum;
            });
        QVERIFY(job.Running());
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(delivered, n * (n + 1) / 2);
        QVERIFY(workedOn != nullptr && workedOn != QThread::currentThread());
        QCOMPARE(deliveredOn, QThread::currentThread());
        QVERIFY(!runningWhenDelivered);
        QVERIFY(!job.Running());
        QVERIFY(!job.Failure());
        QCOMPARE(job.Control().Done(), n);
    }

    // "Prekini" (the box's button or Cancel) stops a work that would go on a minute;
    // the end is still delivered, so the window can give its controls back.
    void cancelStopsIt_data() {
        QTest::addColumn<bool>("byTheBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("the box's Prekini") << true;
    }
    void cancelStopsIt() {
        QFETCH(bool, byTheBox);
        QWidget parent;
        BackgroundJob job;
        QProgressDialog* box = job.ShowProgress(
            &parent, "Posao", [](long done, long) { return QString("Uradjeno: %1").arg(done); });
        QSignalSpy finished(&job, &BackgroundJob::Finished);
        const std::atomic<bool> never{false};
        bool canceled = false;
        job.Start<bool>([&never](JobControl& control) { return SpinUntil(control, never); },
                        [&canceled](bool was) { canceled = was; });
        QVERIFY(QTest::qWaitFor([&job] { return job.Control().Done() > 0; }));
        QVERIFY(!job.Canceled());
        if (byTheBox) {
            QVERIFY(box);
            box->findChild<QPushButton*>()->click(); // "Prekini"
        } else {
            job.Cancel();
        }
        QVERIFY(job.Canceled());
        QVERIFY(finished.wait(10000));
        QVERIFY(canceled);
        QVERIFY(!job.Running());
    }

    // A job dropped while its work runs asks it to stop and waits for it: nothing of the
    // work outlives the job.
    void destroyedJobStopsItsWork() {
        std::atomic<bool> ended{false};
        const std::atomic<bool> never{false};
        {
            BackgroundJob job;
            job.Start([&](JobControl& control) {
                SpinUntil(control, never);
                ended.store(true);
            });
            QVERIFY(QTest::qWaitFor([&job] { return job.Control().Done() > 0; }));
            QVERIFY(!ended.load());
        }
        QVERIFY(ended.load());
    }

    // While the work runs the UI thread goes on: timers fire, posted calls run, and the
    // progress the work reports arrives as signals.
    void uiStaysResponsive() {
        BackgroundJob job;
        QSignalSpy progress(&job, &BackgroundJob::Progress);
        QSignalSpy finished(&job, &BackgroundJob::Finished);
        std::atomic<bool> release{false};
        job.Start([&release](JobControl& control) { SpinUntil(control, release); });
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(5);
        bool posted = false;
        QMetaObject::invokeMethod(
            &timer, [&posted] { posted = true; }, Qt::QueuedConnection);
        QVERIFY(QTest::qWaitFor([&] { return ticks >= 5 && posted && progress.count() >= 2; }));
        QVERIFY(job.Running());
        QCOMPARE(finished.count(), 0);
        const long reported = progress.last().at(0).value<long>();
        QVERIFY2(reported > 0 && reported <= job.Control().Done(),
                 qPrintable(QString::number(reported)));
        release.store(true);
        QVERIFY(finished.wait(10000));
    }

    // A work that throws delivers no result; its message is kept.
    void failureIsKept() {
        BackgroundJob job;
        QSignalSpy finished(&job, &BackgroundJob::Finished);
        bool delivered = false;
        job.Start<int>([](JobControl&) -> int { throw std::runtime_error("nema memorije"); },
                       [&delivered](int) { delivered = true; });
        QVERIFY(finished.wait(10000));
        QVERIFY(!delivered);
        QCOMPARE(job.Failure().value_or(""), std::string("nema memorije"));
    }

    // A work that ends while its shown modal box is being refreshed: the box handles the end
    // among the waiting events within its own setValue, and is deleted only after that
    // returned (deleted within, it went on in freed memory). Nothing is told after the end.
    void endWithinTheBoxsRefresh() {
        QWidget parent;
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        BackgroundJob job;
        QPointer<QProgressDialog> box = job.ShowProgress(
            &parent, "Posao", [](long done, long) { return QString::number(done); });
        box->setMinimumDuration(0);
        QSignalSpy progress(&job, &BackgroundJob::Progress);
        QSignalSpy finished(&job, &BackgroundJob::Finished);
        std::atomic<bool> go{false};
        std::atomic<bool> release{false};
        std::atomic<bool> returned{false};
        job.Start([&](JobControl& control) {
            control.Report(1, 3);
            SpinUntilSet(go);
            control.Report(2, 3);
            SpinUntilSet(release);
            returned.store(true);
        });
        QVERIFY(QTest::qWaitFor([&box] { return box && box->isVisible(); }));
        auto* bar = box->findChild<QProgressBar*>();
        QVERIFY(bar);
        // As the box takes the value 2, the work ends; the box's setValue then handles its end.
        connect(bar, &QProgressBar::valueChanged, &parent, [&](int value) {
            if (value != 2 || release.load())
                return;
            release.store(true);
            SpinUntilSet(returned);
            // The worker's thread posts its end just after the work returned.
            QThread::msleep(200);
        });
        go.store(true);
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.count(), 1);
        QVERIFY(!job.Running());
        QTRY_VERIFY(!box);
        QVERIFY(release.load());
        // The last progress told is the end's, (2, 3).
        QCOMPARE(progress.last().at(0).value<long>(), 2L);
        QCOMPARE(progress.last().at(1).value<long>(), 3L);
        const int told = progress.count();
        QTest::qWait(3 * BackgroundJob::kRefreshEveryMs);
        QCOMPARE(progress.count(), told);
    }
};

QTEST_MAIN(TestBackgroundJob)
#include "test_background_job.moc"
