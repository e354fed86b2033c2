// Live exploration in Grafik: the start point dragged on the plot and the sliders of K and
// the accuracy solve the main window's task again on a worker, quietly; only the newest
// request's answer is shown, and a drag that does not begin on the start pans as before.
#include "app/grafik/grafik_window.hpp"
#include "app/grafik/history_plot.hpp"
#include "app/grafik/live_controls.hpp"
#include "held_solver.hpp"
#include "plot/qt_geometry.hpp"
#include "pointer_events.hpp"
#include "solve_example.hpp"
#include "solver/solve.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QSlider>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

using namespace gradijent;

// The textbook task: max -X^2-Y^2+4X+6Y with X+Y<=3 from (0, 0), K = -10.
void TypeTextbook(AppForms& app) {
    app.TypeTask("-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", "-10");
    app.ChooseMaximize(true);
}

Task TaskInFields(AppForms& app) {
    return {app.Edit("Edit1")->text().toStdString(),
            {app.Memo("Memo1")->toPlainText().trimmed().toStdString()},
            app.Edit("Edit3")->text().toStdString(),
            app.Edit("Edit4")->text().toStdString(),
            app.Edit("Edit5")->text().toStdString(),
            app.Edit("Edit6")->text().toStdString(),
            true};
}

// The CLI's report of the task in the main window's fields.
QJsonObject CliReport(AppForms& app) {
    QStringList arguments{"solve",
                          "--json",
                          "--max",
                          "--objective",
                          app.Edit("Edit1")->text(),
                          "--constraint",
                          app.Memo("Memo1")->toPlainText().trimmed(),
                          "--x0",
                          app.Edit("Edit3")->text(),
                          "--y0",
                          app.Edit("Edit4")->text(),
                          "--accuracy",
                          app.Edit("Edit5")->text(),
                          "--constant",
                          app.Edit("Edit6")->text()};
    QProcess cli;
    cli.start(QStringLiteral(GRADIJENT_CLI), arguments);
    if (!cli.waitForFinished(60000)) {
        qWarning("%s: %s", qPrintable(arguments.join(' ')), cli.readAllStandardError().data());
        return {};
    }
    return QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
}

QStringList Lines(const QJsonValue& array) {
    QStringList lines;
    for (const QJsonValue& line : array.toArray())
        lines << line.toString();
    return lines;
}

using test::Drag;
using test::Mouse;

// The window with the textbook task solved and Grafik open on it.
GrafikWindow* OpenGrafik(AppForms& app) {
    app.form1.show();
    TypeTextbook(app);
    if (!app.Solve())
        return nullptr;
    app.Trigger("Grafik");
    auto* grafik = app.form1.findChild<GrafikWindow*>();
    if (grafik == nullptr || !QTest::qWaitForWindowExposed(grafik))
        return nullptr;
    return grafik;
}

QString LiveStatus(GrafikWindow& grafik) {
    return grafik.findChild<QLabel*>("LiveStatus")->text();
}

} // namespace

class TestLiveExplore : public QObject {
    Q_OBJECT
  private slots:
    // Twenty drags of the start point: each one's path starts where the fields say, and
    // the last one's results are those of the command line for the same start.
    void draggingTheStartSolvesAgain() {
        AppForms app;
        GrafikWindow* grafik = OpenGrafik(app);
        QVERIFY(grafik);
        const QStringList boxes = app.seam.infos + app.seam.errors;
        HistoryPlot& plot = grafik->Plot();
        const QRectF area = ToQt(plot.View().area);
        QSignalSpy ended(&app.form1, &TForm1::LiveSolveEnded);
        QString previous;
        for (int i = 0; i < 20; ++i) {
            const std::optional<QPointF> start = plot.StartPixel();
            QVERIFY(start);
            // Places along the lower left of the area, where X+Y<=3 holds and each one is
            // another start.
            const QPointF target(area.left() + area.width() * (0.08 + 0.015 * i),
                                 area.bottom() - area.height() * (0.1 + 0.02 * (i % 7)));
            const int answers = ended.count();
            Drag(plot, *start, target);
            QTRY_VERIFY_WITH_TIMEOUT(ended.count() > answers && !app.form1.LiveBusy(), 20000);
            const QString x = app.Edit("Edit3")->text();
            const QString y = app.Edit("Edit4")->text();
            QVERIFY2(x + ";" + y != previous, qPrintable(x + ";" + y));
            previous = x + ";" + y;
            // The path drawn starts at the point in the fields, under the pointer.
            const HistoryRow& first = grafik->History().rows.front();
            QCOMPARE(first.x, x.toFloat());
            QCOMPARE(first.y, y.toFloat());
            QVERIFY(QLineF(*plot.StartPixel(), target).length() < 2.0);
        }
        QCOMPARE(app.seam.infos + app.seam.errors, boxes);

        const QJsonObject report = CliReport(app);
        QVERIFY(!report.isEmpty());
        QCOMPARE(app.Edit("Edit2")->text(), report["solution"].toString());
        QCOMPARE(app.Edit("Edit7")->text(), report["iterations"].toString());
        QCOMPARE(LogLines(app), Lines(report["log"]));
        QCOMPARE(static_cast<qsizetype>(grafik->History().rows.size()),
                 report["iterations"].toString().toLong() + 1);
        // A run that converges shows no box, and so says nothing in the line.
        const QStringList messages = Lines(report["messages"]);
        QCOMPARE(LiveStatus(*grafik), messages.isEmpty() ? QString() : messages.last());
    }

    // A slow hand: each move's solve is in before the next move. The plane stays where it
    // was, so the start stays under the pointer, and the last place is the one solved.
    void aSlowDragKeepsThePlane() {
        AppForms app;
        GrafikWindow* grafik = OpenGrafik(app);
        QVERIFY(grafik);
        HistoryPlot& plot = grafik->Plot();
        const geometry::Rect region = plot.View().region;
        QSignalSpy ended(&app.form1, &TForm1::LiveSolveEnded);
        const QPointF from = *plot.StartPixel();
        Mouse(plot, QEvent::MouseButtonPress, from, Qt::LeftButton);
        QPointF at = from;
        for (int i = 1; i <= 5; ++i) {
            at = from + QPointF(15 * i, -6 * i);
            const int answers = ended.count();
            Mouse(plot, QEvent::MouseMove, at, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(ended.count() > answers && !app.form1.LiveBusy(), 20000);
            QVERIFY(plot.DraggingStart());
            QVERIFY(plot.View().region == region);
            QVERIFY(QLineF(*plot.StartPixel(), at).length() < 1.0);
        }
        Mouse(plot, QEvent::MouseButtonRelease, at, Qt::NoButton);
        QVERIFY(!plot.DraggingStart());
        QVERIFY(plot.View().region == region);
        QCOMPARE(grafik->History().rows.front().x, app.Edit("Edit3")->text().toFloat());
        QVERIFY(QLineF(*plot.StartPixel(), at).length() < 1.0);
    }

    // A drag that begins away from the start pans the plane and solves nothing.
    void aDragElsewherePans() {
        AppForms app;
        GrafikWindow* grafik = OpenGrafik(app);
        QVERIFY(grafik);
        HistoryPlot& plot = grafik->Plot();
        QSignalSpy dragged(&plot, &HistoryPlot::StartDragged);
        const geometry::Rect before = plot.View().region;
        const QPointF from = ToQt(plot.View().area).topRight() + QPointF(-30, 30);
        QVERIFY(QLineF(from, *plot.StartPixel()).length() > 50);
        Drag(plot, from, from + QPointF(-80, 40));
        QVERIFY(plot.View().region != before);
        QCOMPARE(dragged.count(), 0);
        QVERIFY(!app.form1.LiveBusy());
        QCOMPARE(app.Edit("Edit3")->text(), QString("0"));
    }

    // K slid several steps while each solve is held: the solves overtaken are cancelled,
    // and the results shown are those of the last K.
    void theNewestConstantWins() {
        AppForms app;
        GrafikWindow* grafik = OpenGrafik(app);
        QVERIFY(grafik);
        auto* slider = grafik->findChild<QSlider*>("ConstantSlider");
        QCOMPARE(slider->value(), -10);
        test::HeldSolver held;
        app.form1.SetSolver(held.Solver());
        QSignalSpy ended(&app.form1, &TForm1::LiveSolveEnded);
        const QStringList boxes = app.seam.infos + app.seam.errors;

        slider->setValue(-5);
        QTRY_COMPARE(held.Started(), QStringList{"-5"});
        slider->setValue(-4);
        QTRY_VERIFY(held.cancelled.load() == 1 && held.Started().size() == 2);
        slider->setValue(-3);
        slider->setValue(-2);
        QTRY_VERIFY(held.Started().last() == "-2");
        held.release = true;
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() == 1 && !app.form1.LiveBusy(), 20000);

        QCOMPARE(held.Started().first(), QString("-5"));
        QVERIFY(held.cancelled.load() >= 2);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(app.Edit("Edit6")->text(), QString("-2"));
        const Run newest = Solve(TaskInFields(app));
        QCOMPARE(newest.task.constant, std::string("-2"));
        QCOMPARE(app.Edit("Edit2")->text(), QString::fromStdString(newest.solution));
        QCOMPARE(app.Edit("Edit7")->text(), QString::fromStdString(newest.iterations));
        QStringList log;
        for (const std::string& line : newest.log)
            log << QString::fromStdString(line);
        QCOMPARE(LogLines(app), log);
        QCOMPARE(grafik->History().rows.size(), newest.history.rows.size());
        QCOMPARE(app.seam.infos + app.seam.errors, boxes);
    }

    // The sliders follow the fields as they are typed, and write the fields as they move.
    void slidersFollowTheFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("position");
        QTest::newRow("K") << "Edit6"
                           << "ConstantSlider"
                           << "37" << 37;
        QTest::newRow("K past the end") << "Edit6"
                                        << "ConstantSlider"
                                        << "-1000" << -100;
        QTest::newRow("K with decimals") << "Edit6"
                                         << "ConstantSlider"
                                         << "2.6" << 3;
        QTest::newRow("accuracy") << "Edit5"
                                  << "AccuracySlider"
                                  << "0.01" << -2;
        QTest::newRow("accuracy between powers") << "Edit5"
                                                 << "AccuracySlider"
                                                 << "0.4" << 0;
        QTest::newRow("accuracy past the end") << "Edit5"
                                               << "AccuracySlider"
                                               << "1000" << 1;
    }
    void slidersFollowTheFields() {
        QFETCH(QString, field);
        QFETCH(QString, slider);
        QFETCH(QString, typed);
        QFETCH(int, position);
        AppForms app;
        GrafikWindow* grafik = OpenGrafik(app);
        QVERIFY(grafik);
        auto* moved = grafik->findChild<QSlider*>(slider);
        QSignalSpy ended(&app.form1, &TForm1::LiveSolveEnded);
        app.Edit(qPrintable(field))->setText(typed);
        QCOMPARE(moved->value(), position);
        // Typing solves nothing.
        QVERIFY(!app.form1.LiveBusy());

        // To the end of the slider the typed text is not at.
        const bool toLeast = position != moved->minimum();
        moved->setValue(toLeast ? moved->minimum() : moved->maximum());
        const QString written =
            slider == "ConstantSlider" ? (toLeast ? "-100" : "100") : (toLeast ? "0.000001" : "10");
        QCOMPARE(app.Edit(qPrintable(field))->text(), written);
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() == 1 && !app.form1.LiveBusy(), 20000);
        QCOMPARE(app.Edit(qPrintable(field))->text(), written);
    }

    // A live solve of a task that faults before its log: no box, the fault in the line
    // under the plot, and the results on view marked as the earlier task's.
    void aLiveFaultOpensNoBox() {
        AppForms app;
        GrafikWindow* grafik = OpenGrafik(app);
        QVERIFY(grafik);
        const QStringList boxes = app.seam.infos + app.seam.errors;
        const QString solution = app.Edit("Edit2")->text();
        // A linear objective: the first step divides by zero.
        app.Edit("Edit1")->setText("2X+3Y");
        QSignalSpy ended(&app.form1, &TForm1::LiveSolveEnded);
        grafik->findChild<QSlider*>("ConstantSlider")->setValue(-9);
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() == 1 && !app.form1.LiveBusy(), 20000);
        QCOMPARE(app.seam.infos + app.seam.errors, boxes);
        QCOMPARE(LiveStatus(*grafik), QString("Floating point division by zero"));
        QCOMPARE(app.Edit("Edit2")->text(), solution);
        auto* note = app.form1.findChild<QLabel*>("EarlierResults");
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(),
                 QString("Prikazani rezultati su od ranijeg zadatka: novi zadatak nije rijesen."));
    }

    // "Izracunaj" takes over from a live solve: the live answer is not shown over its own.
    void izracunajTakesOver() {
        AppForms app;
        GrafikWindow* grafik = OpenGrafik(app);
        QVERIFY(grafik);
        std::atomic<bool> release{false};
        app.form1.SetSolver([&release](const Task& task, const SolveOptions& options) {
            while (!release.load() && !options.cancelRequested(0))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return Solve(task, options);
        });
        QSignalSpy live(&app.form1, &TForm1::LiveSolveEnded);
        grafik->findChild<QSlider*>("ConstantSlider")->setValue(-7);
        QTRY_VERIFY(app.form1.LiveBusy());
        app.Edit("Edit6")->setText("-10");
        release = true;
        QVERIFY(app.Solve());
        QTRY_VERIFY(!app.form1.LiveBusy());
        QCOMPARE(live.count(), 0);
        QCOMPARE(app.Edit("Edit6")->text(), QString("-10"));
        QCOMPARE(app.Edit("Edit7")->text(),
                 QString::fromStdString(Solve(TaskInFields(app)).iterations));
    }
};

QTEST_MAIN(TestLiveExplore)
#include "test_live_explore.moc"
