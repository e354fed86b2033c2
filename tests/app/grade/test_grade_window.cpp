// "Pregledaj radove...": a class's workings graded against a set made by the exercise
// code, on a worker with progress and "Prekini"; the table as the core's grading gives it,
// sortable, with each refused file and its reason; a row opens the marked working.

#include "analysis/check/class_grade.hpp"
#include "analysis/exercises/exercise_files.hpp"
#include "analysis/exercises/exercise_set.hpp"
#include "app/check/check_window.hpp"
#include "app/grade/grade_window.hpp"
#include "app_forms.hpp"
#include "solver/solve.hpp"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <fstream>
#include <string>

using namespace gradijent;

namespace {

void WriteText(const QString& path, const std::string& text) {
    std::ofstream(path.toStdString(), std::ios::binary) << text;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.5f", value);
    return text;
}

// A set of two tasks with the optimum inside (a plain gradient step from the start), and
// four workings of its first task: right, one wrong step carried forward, malformed, and
// one naming a task the set does not hold.
struct ClassFolders {
    QTemporaryDir temp;
    QString set = temp.filePath("skup");
    QString workings = temp.filePath("radovi");
    Task task;

    bool Make() {
        ExerciseRequest request;
        request.count = 2;
        request.seed = 11;
        request.kind = ExerciseKind::Inside;
        request.minIterations = 2;
        request.maxIterations = 8;
        const ExerciseSet made = GenerateExerciseSet(request);
        if (!made.Complete() || !QDir().mkpath(set)) {
            qWarning("set not made");
            return false;
        }
        const ExerciseWriteResult written = WriteExerciseFiles(
            made, set.toStdString(), [](const std::filesystem::path&) { return true; });
        if (written.failed != ExerciseWriteStep::Done || !QDir().mkpath(workings)) {
            qWarning("set not written");
            return false;
        }
        task = made.exercises.front().task;
        const Run run = Solve(task);
        if (run.history.rows.size() < 2)
            return false;
        const HistoryRow& start = run.history.rows[0];
        const HistoryRow& next = run.history.rows[1];
        const auto row = [](const HistoryRow& r, bool withStep) {
            std::string line = std::to_string(r.k) + "," + Number(r.x) + "," + Number(r.y) + "," +
                               Number(r.value) + "," + Number(r.gradX) + "," + Number(r.gradY);
            // Row 1 without its step: 6 numbers, then 5.
            return line + "," + (withStep ? Number(r.step) : std::string()) + "\n";
        };
        const std::string header = "k,X,Y,F,dx,dy,h\n";
        WriteText(workings + "/v01-ana.csv", header + row(start, true) + row(next, false));
        // A wrong step, and the next point moved by it from the right start, all from the
        // numbers as the student writes them (five decimals).
        const auto written5 = [](double value) { return std::stod(Number(value)); };
        const double h = written5(start.step + 0.25);
        const double x1 = written5(start.x) + h * written5(start.gradX);
        const double y1 = written5(start.y) + h * written5(start.gradY);
        WriteText(workings + "/v01-bojan.csv",
                  "k,X,Y,dx,dy,h\n0," + Number(start.x) + "," + Number(start.y) + "," +
                      Number(start.gradX) + "," + Number(start.gradY) + "," + Number(h) + "\n1," +
                      Number(x1) + "," + Number(y1) + ",,,\n");
        WriteText(workings + "/v01-cedo.csv", "k,X\n0,2\n1,0.6a\n");
        WriteText(workings + "/v09-dino.csv", "k,X\n0,2\n");
        return true;
    }
};

// The table's text row by row, in the order it shows.
QStringList RowText(const QTableWidget& table, int row) {
    QStringList cells;
    for (int c = 0; c < table.columnCount(); ++c)
        cells << (table.item(row, c) ? table.item(row, c)->text() : QString());
    return cells;
}

int RowOf(const QTableWidget& table, const QString& file) {
    for (int r = 0; r < table.rowCount(); ++r)
        if (table.item(r, GradeWindow::File)->text() == file)
            return r;
    return -1;
}

bool Graded(GradeWindow& window) {
    QSignalSpy ended(&window, &GradeWindow::GradingEnded);
    return !window.Grading() || ended.wait(60000);
}

} // namespace

class TestGradeWindow : public QObject {
    Q_OBJECT
  private slots:
    // The menu item opens the window; the folders are chosen through the seam.
    void gradesTheClassAsTheCoreDoes() {
        ClassFolders folders;
        QVERIFY(folders.Make());
        AppForms app;
        QAction* item = app.Item("zadatakPregledaj");
        QVERIFY(item);
        QCOMPARE(item->text(), QString("Pregle&daj radove..."));
        item->trigger();
        auto* window = app.form1.findChild<GradeWindow*>();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        app.seam.folderAnswer = folders.set;
        window->findChild<QPushButton*>("setButton")->click();
        app.seam.folderAnswer = folders.workings;
        window->findChild<QPushButton*>("workingsButton")->click();
        QSignalSpy ended(window, &GradeWindow::GradingEnded);
        window->findChild<QPushButton*>("gradeButton")->click();
        QVERIFY(window->Grading() || !ended.isEmpty());
        QVERIFY(!ended.isEmpty() || ended.wait(60000));
        QCOMPARE(app.seam.folderCaptions.size(), 2);
        QCOMPARE(window->Status(), QString("Pregledano radova: 2; nije moguce pregledati: 2."));

        // The same rows and marks as the core's grading of the same folders.
        const ClassGrading core =
            GradeClass(folders.set.toStdString(), folders.workings.toStdString());
        QTableWidget& table = *window->Table();
        QCOMPARE(table.rowCount(), static_cast<int>(core.rows.size()));
        for (const GradedWorking& row : core.rows) {
            const int r = RowOf(table, QString::fromStdString(row.file));
            QVERIFY(r >= 0);
            const QStringList cells = RowText(table, r);
            QCOMPARE(cells[GradeWindow::TaskName], QString::fromStdString(row.task));
            QCOMPARE(cells[GradeWindow::Reason], QString::fromStdString(row.reason));
            if (row.grade) {
                QCOMPARE(cells[GradeWindow::Right].toLong(), row.grade->right);
                QCOMPARE(cells[GradeWindow::Consistent].toLong(), row.grade->consistent);
                QCOMPARE(cells[GradeWindow::Wrong].toLong(), row.grade->wrong);
                QCOMPARE(cells[GradeWindow::Score].toInt(), row.grade->score);
            }
        }
        // What each working is, independently of the grading's own numbers.
        const QStringList ana = RowText(table, RowOf(table, "v01-ana.csv"));
        QCOMPARE(ana[GradeWindow::Right], QString("11"));
        QCOMPARE(ana[GradeWindow::Wrong], QString("0"));
        QCOMPARE(ana[GradeWindow::Score], QString("100"));
        QCOMPARE(ana[GradeWindow::FirstError], QString());
        const QStringList bojan = RowText(table, RowOf(table, "v01-bojan.csv"));
        QCOMPARE(bojan[GradeWindow::Right], QString("4"));
        QCOMPARE(bojan[GradeWindow::Wrong], QString("1"));
        QCOMPARE(bojan[GradeWindow::Consistent], QString("2"));
        QCOMPARE(bojan[GradeWindow::FirstError], QString("k=0 h"));
        // 100 * (4 + 2/2) / 7, rounded.
        QCOMPARE(bojan[GradeWindow::Score], QString("71"));
        const QStringList cedo = RowText(table, RowOf(table, "v01-cedo.csv"));
        QVERIFY2(cedo[GradeWindow::Reason].contains("Red 3"), qPrintable(cedo.join('|')));
        QCOMPARE(cedo[GradeWindow::Score], QString());
        const QStringList dino = RowText(table, RowOf(table, "v09-dino.csv"));
        // The file's name names v09, which the set of two does not hold.
        QCOMPARE(dino[GradeWindow::Reason], QString("zadatak v09 nije u skupu"));
        QCOMPARE(dino[GradeWindow::TaskName], QString());

        // Sorted by score, highest first, as numbers; the refused rows last.
        table.sortItems(GradeWindow::Score, Qt::DescendingOrder);
        QCOMPARE(table.item(0, GradeWindow::File)->text(), QString("v01-ana.csv"));
        QCOMPARE(table.item(1, GradeWindow::File)->text(), QString("v01-bojan.csv"));
        table.sortItems(GradeWindow::Score, Qt::AscendingOrder);
        QCOMPARE(table.item(3, GradeWindow::File)->text(), QString("v01-ana.csv"));

        // A double click on the carried-forward working opens it marked; a refused one
        // opens nothing.
        QVERIFY(!window->OpenRow(RowOf(table, "v01-cedo.csv")));
        emit table.cellDoubleClicked(RowOf(table, "v01-bojan.csv"), GradeWindow::File);
        CheckWindow* working = window->Working();
        QVERIFY(working);
        QSignalSpy opened(working, &CheckWindow::Opened);
        QVERIFY(opened.wait(20000));
        QVERIFY(opened.first().first().toBool());
        QVERIFY(QTest::qWaitFor([&] { return !working->Checking(); }, 20000));
        QVERIFY(working->Check().firstError);
        QCOMPARE(working->Check().firstError->k, 0L);
        QCOMPARE(working->Check().firstError->column, CheckColumn::Step);
        QVERIFY(working->windowTitle().contains("v01-bojan.csv"));
        QVERIFY(app.seam.questions.isEmpty());
        QVERIFY(app.seam.errors.isEmpty() && app.seam.infos.isEmpty());
    }

    // A set folder that is not one says so and leaves the table empty.
    void refusesAFolderThatIsNoSet() {
        ClassFolders folders;
        QVERIFY(folders.Make());
        test::RecordingSeam seam;
        GradeWindow window(seam);
        window.Grade(folders.temp.filePath("nema"), folders.workings);
        QVERIFY(Graded(window));
        QVERIFY2(window.Status().contains("ne postoji"), qPrintable(window.Status()));
        QCOMPARE(window.Table()->rowCount(), 0);
        // No folder chosen: the seam's folder dialog is cancelled, and the line says so.
        GradeWindow empty(seam);
        QSignalSpy ended(&empty, &GradeWindow::GradingEnded);
        empty.findChild<QPushButton*>("gradeButton")->click();
        QCOMPARE(ended.size(), 1);
        QVERIFY(empty.Status().startsWith("Izaberite"));
    }

    // "Prekini" stops between files: the rows graded so far stay, and the line says so.
    void prekiniStopsBetweenFiles() {
        ClassFolders folders;
        QVERIFY(folders.Make());
        const std::string text = "k,X\n0,2\n";
        for (int i = 0; i < 400; ++i)
            WriteText(folders.workings + QString("/v01-s%1.csv").arg(i, 3, 10, QChar('0')), text);
        test::RecordingSeam seam;
        GradeWindow window(seam);
        QSignalSpy ended(&window, &GradeWindow::GradingEnded);
        window.Grade(folders.set, folders.workings);
        QVERIFY(window.Grading());
        QVERIFY(window.findChild<QPushButton*>("stopButton")->isEnabled());
        QVERIFY(!window.findChild<QPushButton*>("gradeButton")->isEnabled());
        window.findChild<QPushButton*>("stopButton")->click();
        QVERIFY(ended.wait(60000));
        QVERIFY2(window.Status().startsWith("Prekinuto"), qPrintable(window.Status()));
        QVERIFY(window.Table()->rowCount() < 404);
        QVERIFY(window.findChild<QPushButton*>("gradeButton")->isEnabled());
    }
};

QTEST_MAIN(TestGradeWindow)
#include "test_grade_window.moc"
