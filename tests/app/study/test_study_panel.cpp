// The tab "Uticaj konstante K" of the Grafik window: the study of the last run's task,
// its table, plot and sentence, a row chosen to solve with in the main window, and a
// refused list.
#include "analysis/study/study_constants.hpp"
#include "analysis/study/study_summary.hpp"
#include "analysis/study/study_table.hpp"
#include "app/grafik/grafik_window.hpp"
#include "app/study/study_panel.hpp"
#include "app/study/study_plot.hpp"
#include "app_forms.hpp"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {

using namespace gradijent;

struct TypedTask {
    const char* name;
    Task task;
};

// The textbook task (max) and a min task that diverges for some K.
const TypedTask kTasks[] = {
    {"textbook max", {"-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", "-10", true}},
    {"min", {"X^2+2Y^2", {"X+Y>=3"}, "3", "3", "0.001", "10", false}},
};

class TestStudyPanel : public QObject {
    Q_OBJECT

    // Types and solves the task, opens Grafik and its study tab, and waits for the study.
    GrafikWindow* OpenStudy(AppForms& app, const Task& task) {
        app.TypeTask(task.objective, task.constraints, task.x0, task.y0, task.accuracy,
                     task.constant);
        app.ChooseMaximize(task.maximize);
        if (!app.Solve())
            return nullptr;
        app.Trigger("Grafik");
        auto* grafik = app.form1.findChild<GrafikWindow*>();
        if (grafik == nullptr)
            return nullptr;
        QSignalSpy shown(&grafik->Study(), &StudyPanel::StudyShown);
        grafik->ShowStudyTab();
        if (!shown.wait(20000))
            return nullptr;
        return grafik;
    }

    QTableWidget* Table(GrafikWindow& grafik) {
        return grafik.findChild<QTableWidget*>("StudyTable");
    }

  private slots:
    void panelShowsTheStudyOfTheRunsTask_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < static_cast<int>(std::size(kTasks)); ++i)
            QTest::newRow(kTasks[i].name) << i;
    }

    // The default list by max or min; every row as a separate solve with its K shows it;
    // the sentence and the plot's marks come from the same study.
    void panelShowsTheStudyOfTheRunsTask() {
        QFETCH(int, index);
        const Task& task = kTasks[index].task;
        AppForms app;
        GrafikWindow* grafik = OpenStudy(app, task);
        QVERIFY(grafik);
        const std::vector<long long> constants = DefaultStudyConstants(task.maximize);
        QCOMPARE(grafik->findChild<QLineEdit*>("StudyConstants")->text(),
                 QString::fromStdString(StudyConstantsText(constants)));
        QTableWidget* table = Table(*grafik);
        QCOMPARE(table->rowCount(), static_cast<int>(constants.size()));
        const PenaltyStudy expected = StudyPenaltyConstant(task, constants);
        for (int r = 0; r < table->rowCount(); ++r) {
            Task one = task;
            one.constant = std::to_string(constants[static_cast<std::size_t>(r)]);
            const Run run = Solve(one);
            QCOMPARE(table->item(r, static_cast<int>(StudyColumn::Constant))->text(),
                     QString::number(constants[static_cast<std::size_t>(r)]));
            QCOMPARE(table->item(r, static_cast<int>(StudyColumn::Solution))->text(),
                     QString::fromStdString(run.solution));
            QCOMPARE(table->item(r, static_cast<int>(StudyColumn::Iterations))->text(),
                     QString::fromStdString(run.iterations));
            for (int c = 0; c < kStudyColumnCount; ++c)
                QCOMPARE(table->item(r, c)->text(), QString::fromStdString(StudyCellText(
                                                        expected.rows[static_cast<std::size_t>(r)],
                                                        static_cast<StudyColumn>(c))));
        }
        const QString summary = grafik->findChild<QLabel*>("StudySummary")->text();
        QCOMPARE(summary, QString::fromStdString(StudyReferenceLine(expected) + "\n" +
                                                 StudySummary(expected)));
        auto* plot = grafik->findChild<StudyPlot*>("StudyPlot");
        QVERIFY(plot->isVisible());
        const auto marks = plot->MarksFor(plot->width(), plot->height());
        QCOMPARE(marks.size(), constants.size());
        for (std::size_t i = 1; i < marks.size(); ++i)
            QVERIFY(marks[i].iterations.x() > marks[i - 1].iterations.x());
        for (const auto& m : marks) {
            QVERIFY(m.distance.has_value());
            // A nearer point stands lower on the logarithmic axis.
            for (const auto& other : marks) {
                if (*expected.rows[m.row].distance < *expected.rows[other.row].distance)
                    QVERIFY(m.distance->y() >= other.distance->y());
            }
        }
        const QImage image = plot->grab().toImage();
        QVERIFY(image.pixelColor(marks.front().iterations.toPoint()) != QColor(Qt::white));
    }

    // Choosing a row puts its K in the constant field and solves as "&Izracunaj" does, in
    // the main window brought to the front; the study of the same task stays as it was.
    void chosenRowSolvesWithItsConstant() {
        const Task& task = kTasks[0].task;
        AppForms app;
        app.form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app.form1));
        GrafikWindow* grafik = OpenStudy(app, task);
        QVERIFY(grafik);
        QVERIFY(QTest::qWaitForWindowActive(grafik));
        QTableWidget* table = Table(*grafik);
        const int row = 2;
        table->selectRow(row);
        const QString k = table->item(row, 0)->text();
        QSignalSpy ended(&app.form1, &TForm1::SolveEnded);
        grafik->findChild<QPushButton*>("RijesiSaKButton")->click();
        QVERIFY(ended.wait(10000));
        QCOMPARE(app.Edit("Edit6")->text(), k);
        QVERIFY(QTest::qWaitForWindowActive(&app.form1));
        QCOMPARE(app.Edit("Edit2")->text(),
                 table->item(row, static_cast<int>(StudyColumn::Solution))->text());
        QCOMPARE(app.Edit("Edit7")->text(),
                 table->item(row, static_cast<int>(StudyColumn::Iterations))->text());
        QVERIFY(!grafik->Study().Running());
        QCOMPARE(table->rowCount(), 5);
    }

    void badListIsRefusedWithABox() {
        AppForms app;
        GrafikWindow* grafik = OpenStudy(app, kTasks[0].task);
        QVERIFY(grafik);
        const int infos = app.seam.infos.size();
        grafik->findChild<QLineEdit*>("StudyConstants")->setText("-1,,x");
        grafik->findChild<QPushButton*>("IzracunajUticajButton")->click();
        QCOMPARE(app.seam.infos.size(), infos + 1);
        QCOMPARE(app.seam.infos.last(), QString::fromStdString(StudyConstantsRefusal()));
        QVERIFY(!grafik->Study().Running());
        QCOMPARE(Table(*grafik)->rowCount(), 5);
    }

    // A list of the user's own, with a K of the wrong sign, is studied as given.
    void ownListWithAWrongSign() {
        AppForms app;
        GrafikWindow* grafik = OpenStudy(app, kTasks[0].task);
        QVERIFY(grafik);
        QSignalSpy shown(&grafik->Study(), &StudyPanel::StudyShown);
        grafik->findChild<QLineEdit*>("StudyConstants")->setText("1, -100");
        grafik->findChild<QPushButton*>("IzracunajUticajButton")->click();
        QVERIFY(shown.wait(20000));
        QCOMPARE(Table(*grafik)->rowCount(), 2);
        QVERIFY(grafik->findChild<QLabel*>("StudySummary")->text().contains("K=1 nema znak kazne"));
        // Only the K of the punishing sign is on the curve.
        auto* plot = grafik->findChild<StudyPlot*>("StudyPlot");
        QCOMPARE(plot->MarksFor(plot->width(), plot->height()).size(), std::size_t{1});
    }

    // A solve of another task that comes while a study runs: the panel shows the study of
    // the new task, never the old study under it.
    void newTaskWhileAStudyRuns() {
        test::RecordingSeam seam;
        StudyPanel panel(seam);
        panel.show();
        Task first = kTasks[0].task;
        first.constant.clear();
        Task second = kTasks[1].task;
        second.constant.clear();
        QSignalSpy shown(&panel, &StudyPanel::StudyShown);
        panel.SetTask(first);
        QVERIFY(panel.Running());
        panel.SetTask(second);
        QVERIFY(shown.wait(20000));
        QVERIFY(panel.Study().has_value());
        QCOMPARE(panel.Study()->task, second);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(panel.findChild<QTableWidget*>("StudyTable")->item(0, 0)->text(), QString("1"));
    }

    // The picture of the panel for the textbook task, when a path for it is given.
    void screenshotOfThePanel() {
        const QString path = qEnvironmentVariable("GRADIJENT_STUDY_PANEL_PNG");
        if (path.isEmpty())
            QSKIP("GRADIJENT_STUDY_PANEL_PNG not set");
        AppForms app;
        GrafikWindow* grafik = OpenStudy(app, kTasks[0].task);
        QVERIFY(grafik);
        grafik->resize(900, 720);
        QCoreApplication::processEvents();
        QVERIFY(grafik->grab().save(path));
    }
};

} // namespace

QTEST_MAIN(TestStudyPanel)
#include "test_study_panel.moc"
