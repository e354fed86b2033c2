// A run applied to the main window's widgets: results that a run faulting before its log
// leaves beside a new task are marked as an earlier task's, and a run that starts a log of
// its own takes the marking away; the live exploration's quiet apply opens no box.
#include "forms/run_form.hpp"
#include "recording_seam.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QtTest>

#include <memory>

namespace {

using namespace gradijent;

// The widgets a run writes, in a group box of their own.
struct Window {
    QWidget group;
    QLineEdit* edit[8] = {};
    QPlainTextEdit* memo1 = new QPlainTextEdit(&group);
    QPlainTextEdit* memo2 = new QPlainTextEdit(&group);
    QRadioButton* maks = new QRadioButton(&group);
    QLabel* hint = new QLabel("NAPOMENA", &group);
    QLabel* note = new QLabel(kEarlierResultsText, &group);

    Window() {
        for (QLineEdit*& e : edit)
            e = new QLineEdit(&group);
        note->hide();
        group.show();
    }
    TaskWidgets Widgets() const {
        return {edit[1], edit[2], edit[3], edit[4], edit[5], edit[6],
                edit[7], memo1,   memo2,   maks,    hint,    note};
    }
    QColor TextColour(QWidget* widget) const {
        return widget->palette().color(QPalette::Active, QPalette::Text);
    }
};

// A run of each kind the marking tells apart.
Run GoodRun() {
    return Solve(test::WorkedExample());
}
// The gradient vanishes at the start: the first step divides 0 by 0 before any log line.
Run FaultBeforeLog() {
    return Solve(test::TaskWith("X^2+Y^2", {"X<=10"}, "0", "0", "0.01", "1", false));
}
// The first step lands on the maximum: the log began, then the fault.
Run FaultAfterLog() {
    return Solve(test::TaskWith("2X+4Y-X^2-Y^2", {"X+Y<=10"}, "0", "0", "0.001", "1", true));
}
Run Refusal() {
    return Solve(test::TaskWith("X^2+2Y^2", {"X+Y<=1"}, "2", "1", "10", "1", false));
}

enum class Kind { Good, FaultBeforeLog, FaultAfterLog, Refusal };

Run RunOf(Kind kind) {
    switch (kind) {
    case Kind::Good:
        return GoodRun();
    case Kind::FaultBeforeLog:
        return FaultBeforeLog();
    case Kind::FaultAfterLog:
        return FaultAfterLog();
    case Kind::Refusal:
        return Refusal();
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(QList<int>)

class TestRunForm : public QObject {
    Q_OBJECT
  private slots:
    // Runs applied one after another; after the last, whether the results are marked.
    void marking_data() {
        QTest::addColumn<QList<int>>("runs");
        QTest::addColumn<bool>("marked");
        const auto rows = [](std::initializer_list<Kind> kinds) {
            QList<int> list;
            for (Kind kind : kinds)
                list << static_cast<int>(kind);
            return list;
        };
        QTest::newRow("a good solve") << rows({Kind::Good}) << false;
        QTest::newRow("a fault before the log, after a good solve")
            << rows({Kind::Good, Kind::FaultBeforeLog}) << true;
        // Nothing on view is an earlier task's.
        QTest::newRow("a fault before the log in an empty window")
            << rows({Kind::FaultBeforeLog}) << false;
        // The log and the emptied results are the new task's own.
        QTest::newRow("a fault after the log began")
            << rows({Kind::Good, Kind::FaultAfterLog}) << false;
        QTest::newRow("the next good solve takes the marking away")
            << rows({Kind::Good, Kind::FaultBeforeLog, Kind::Good}) << false;
        QTest::newRow("a refusal keeps the marking")
            << rows({Kind::Good, Kind::FaultBeforeLog, Kind::Refusal}) << true;
        // The fields hold a task the results are not of, as after a fault.
        QTest::newRow("a refusal marks the results too")
            << rows({Kind::Good, Kind::Refusal}) << true;
        QTest::newRow("a refusal in an empty window marks nothing")
            << rows({Kind::Refusal}) << false;
        QTest::newRow("a good solve after a refusal takes the marking away")
            << rows({Kind::Good, Kind::Refusal, Kind::Good}) << false;
    }
    void marking() {
        QFETCH(QList<int>, runs);
        QFETCH(bool, marked);
        Window window;
        const QColor normal = window.TextColour(window.edit[2]);
        const QColor grey = window.edit[2]->palette().color(QPalette::Disabled, QPalette::Text);
        QVERIFY(normal != grey);
        test::RecordingSeam seam;
        for (int kind : runs)
            ApplyRun(RunOf(static_cast<Kind>(kind)), window.Widgets(), seam);

        QCOMPARE(ResultsMarkedEarlier(window.Widgets()), marked);
        QCOMPARE(window.note->isVisible(), marked);
        QCOMPARE(window.hint->isVisible(), !marked);
        for (QWidget* result :
             {static_cast<QWidget*>(window.edit[2]), static_cast<QWidget*>(window.edit[7]),
              static_cast<QWidget*>(window.memo2)})
            QCOMPARE(window.TextColour(result), marked ? grey : normal);
    }

    // The box of the fault stands over results that already say whose they are, and
    // they are the earlier task's, untouched.
    void markedBeforeTheBox() {
        Window window;
        test::RecordingSeam seam;
        ApplyRun(GoodRun(), window.Widgets(), seam);
        const QString log = window.memo2->toPlainText();
        bool markedAtBox = false;
        seam.onBox = [&](const QString&) { markedAtBox = window.note->isVisible(); };
        ApplyRun(FaultBeforeLog(), window.Widgets(), seam);
        QCOMPARE(seam.errors.last(), QString("Invalid floating point operation"));
        QVERIFY(markedAtBox);
        QCOMPARE(window.memo2->toPlainText(), log);
        QCOMPARE(window.edit[2]->text(), QString("(X,Y)=0.66667 ; -0.33333"));
        QCOMPARE(window.note->text(),
                 QString("Prikazani rezultati su od ranijeg zadatka: novi zadatak nije rijesen."));
    }

    // The quiet apply writes what ApplyRun writes to the results, opens no box, leaves the
    // task fields as typed and tells the text of the run's last box.
    void quietApplyOpensNoBox() {
        Window loud;
        Window quiet;
        test::RecordingSeam seam;
        // The textbook task with K = 10 diverges, which a box announces.
        const Run run =
            Solve(test::TaskWith("-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", "10", true));
        ApplyRun(run, loud.Widgets(), seam);
        QCOMPARE(seam.infos.size(), 1);
        quiet.edit[1]->setText("x^2+2y^2 ");
        QCOMPARE(ApplyRunQuietly(run, quiet.Widgets()), seam.infos.last());
        QCOMPARE(quiet.memo2->toPlainText(), loud.memo2->toPlainText());
        QCOMPARE(quiet.edit[2]->text(), loud.edit[2]->text());
        QCOMPARE(quiet.edit[7]->text(), loud.edit[7]->text());
        QCOMPARE(quiet.edit[1]->text(), QString("x^2+2y^2 "));
        // A run that converges shows no box.
        QCOMPARE(ApplyRunQuietly(GoodRun(), quiet.Widgets()), QString());

        const Run fault = FaultBeforeLog();
        QCOMPARE(ApplyRunQuietly(fault, quiet.Widgets()),
                 QString("Invalid floating point operation"));
        QVERIFY(ResultsMarkedEarlier(quiet.Widgets()));
        QCOMPARE(seam.errors.size(), 0);
        QCOMPARE(seam.infos.size(), 1);
    }
};

QTEST_MAIN(TestRunForm)
#include "test_run_form.moc"
