// "Provjeri moj rad": the table of a hand working, its colours and tooltips, the marked
// working beside it, the CSV and PDF files, and the menu item that opens it.
#include "analysis/check/working_chain.hpp"
#include "app/check/check_print.hpp"
#include "app/check/check_store.hpp"
#include "app/check/check_window.hpp"
#include "app/main_window.hpp"
#include "poly/numbers.hpp"
#include "recording_seam.hpp"
#include "solver/solve.hpp"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <thread>

using namespace gradijent;

namespace {

Task WorkedExample() {
    return Task{"X^2+2Y^2", {"X+Y<=10"}, "2", "1", "0.0001", "1", false};
}

// The run's own number of a row and column, as its table shows it.
QString RunCell(const Run& run, int k, HistoryColumn column) {
    return QString::fromStdString(
        HistoryCellText(run.history.rows[static_cast<std::size_t>(k)], column));
}

QColor Ground(const CheckWindow& window, int row, CheckColumn column) {
    return window.Table()->item(row, static_cast<int>(column) + 1)->background().color();
}

// The check runs beside the window; its colours come when it ends.
bool Settled(const CheckWindow& window) {
    return QTest::qWaitFor([&] { return !window.Checking(); }, 20000);
}

// The task is solved beside the window; true once its table is on view.
bool Opened(CheckWindow& window, const Task& task) {
    QSignalSpy opened(&window, &CheckWindow::Opened);
    window.Open(task);
    return opened.wait(20000) && opened.first().first().toBool() && window.isVisible();
}

void TypeOnly(CheckWindow& window, int row, CheckColumn column, const QString& text) {
    window.Table()->item(row, static_cast<int>(column) + 1)->setText(text);
}

void Type(CheckWindow& window, int row, CheckColumn column, const QString& text) {
    TypeOnly(window, row, column, text);
    QVERIFY(Settled(window));
}

// The worked example from another start: a task of its own.
Task OtherStart() {
    Task task = WorkedExample();
    task.x0 = "3";
    return task;
}

// The typed numbers of the table, row by row, "" for an empty cell.
QStringList Cells(const CheckWindow& window) {
    QStringList cells;
    for (int r = 0; r < window.Table()->rowCount(); ++r)
        for (int c = 1; c <= kCheckColumnCount; ++c)
            cells << window.Table()->item(r, c)->text();
    return cells;
}

bool AllEmpty(const QStringList& cells) {
    return std::all_of(cells.begin(), cells.end(), [](const QString& c) { return c.isEmpty(); });
}

} // namespace

class TestCheckWindow : public QObject {
    Q_OBJECT
  private slots:
    // The menu's window keeps its tables in the user's data folder: a test one, emptied.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { QDir(CheckStore::DefaultFolder()).removeRecursively(); }

    // The same task again shows the table as it is, with no new solve and no question.
    void theSameTaskKeepsTheNumbers() {
        test::RecordingSeam seam;
        CheckWindow window(seam);
        QVERIFY(Opened(window, WorkedExample()));
        Type(window, 0, CheckColumn::X, "2");
        Type(window, 1, CheckColumn::Y, "0.5");
        const QStringList typed = Cells(window);
        window.hide();
        QSignalSpy opened(&window, &CheckWindow::Opened);
        window.Open(WorkedExample());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toBool(), true);
        QVERIFY(!window.Opening());
        QVERIFY(window.isVisible());
        QCOMPARE(Cells(window), typed);
        QVERIFY(seam.questions.isEmpty());
    }

    // Another task asks before a table with numbers goes ("Ne" keeps it as it is); an
    // empty table goes without a question.
    void anotherTaskAsksFirst_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("Da") << true;
        QTest::newRow("Ne") << false;
    }
    void anotherTaskAsksFirst() {
        QFETCH(bool, answer);
        test::RecordingSeam seam;
        CheckWindow window(seam);
        QVERIFY(Opened(window, WorkedExample()));
        QVERIFY(Opened(window, OtherStart()));
        QVERIFY(seam.questions.isEmpty());
        QVERIFY(Opened(window, WorkedExample()));
        QVERIFY(seam.questions.isEmpty());
        Type(window, 0, CheckColumn::F, "9");
        const QStringList typed = Cells(window);
        const QString label = window.findChild<QLabel*>("Zadatak")->text();
        seam.answer = answer;
        QSignalSpy opened(&window, &CheckWindow::Opened);
        window.Open(OtherStart());
        QCOMPARE(seam.questions.size(), 1);
        QVERIFY2(seam.questions.first().contains("drugi zadatak"),
                 qPrintable(seam.questions.first()));
        if (!answer) {
            QCOMPARE(opened.size(), 1);
            QCOMPARE(opened.first().first().toBool(), false);
            QCOMPARE(Cells(window), typed);
            QCOMPARE(window.findChild<QLabel*>("Zadatak")->text(), label);
            return;
        }
        QVERIFY(opened.wait(20000));
        QCOMPARE(opened.first().first().toBool(), true);
        QVERIFY(AllEmpty(Cells(window)));
        QVERIFY(window.findChild<QLabel*>("Zadatak")->text() != label);
    }

    // With a store the numbers outlive the window: a new window (as after a restart) opens
    // the task with them and their colours, each task with its own; a table emptied keeps
    // nothing.
    void tablesKeptPerTaskAcrossARestart() {
        QTemporaryDir store;
        const Run run = Solve(WorkedExample());
        const QString right = RunCell(run, 0, HistoryColumn::F);
        QStringList typed;
        {
            test::RecordingSeam seam;
            CheckWindow window(seam);
            window.SetStoreFolder(store.path());
            QVERIFY(Opened(window, WorkedExample()));
            Type(window, 0, CheckColumn::F, right);
            Type(window, 1, CheckColumn::Y, "0.5");
            typed = Cells(window);
            QVERIFY(Opened(window, OtherStart()));
            QVERIFY(AllEmpty(Cells(window)));
            Type(window, 0, CheckColumn::X, "3");
        }
        test::RecordingSeam seam;
        CheckWindow again(seam);
        again.SetStoreFolder(store.path());
        QVERIFY(Opened(again, WorkedExample()));
        QVERIFY(Settled(again));
        QCOMPARE(Cells(again), typed);
        QCOMPARE(Ground(again, 0, CheckColumn::F), VerdictColour(CellVerdict::Right));
        QCOMPARE(Ground(again, 1, CheckColumn::Y), VerdictColour(CellVerdict::Wrong));
        QVERIFY(Opened(again, OtherStart()));
        QCOMPARE(again.Table()->item(0, 1)->text(), QString("3"));
        QCOMPARE(Cells(again).join("").size(), 1);

        // Emptied, the task's table is no longer kept; the other task's stays.
        const CheckStore kept(store.path());
        QVERIFY(QFile::exists(kept.FileOf(OtherStart())));
        Type(again, 0, CheckColumn::X, "");
        QVERIFY(!QFile::exists(kept.FileOf(OtherStart())));
        QVERIFY(QFile::exists(kept.FileOf(WorkedExample())));
        // A task that differs only in its sense has a table of its own.
        Task maximum = WorkedExample();
        maximum.maximize = true;
        QVERIFY(kept.FileOf(maximum) != kept.FileOf(WorkedExample()));
    }

    // The desktop's own window keeps the tables in the user's data folder: a new main
    // window finds the numbers typed in the last one.
    void menuWindowKeepsTheTableAcrossARestart() {
        const auto openFromMenu = [](TForm1& form1) {
            form1.findChild<QLineEdit*>("Edit1")->setText("X^2+2Y^2");
            form1.findChild<QPlainTextEdit*>("Memo1")->setPlainText("X+Y<=10");
            form1.findChild<QLineEdit*>("Edit3")->setText("2");
            form1.findChild<QLineEdit*>("Edit4")->setText("1");
            form1.findChild<QLineEdit*>("Edit5")->setText("0.0001");
            form1.findChild<QLineEdit*>("Edit6")->setText("1");
            form1.findChild<QRadioButton*>("Button2Min")->setChecked(true);
            form1.findChild<QAction*>("zadatakProvjeri")->trigger();
            auto* window = form1.findChild<CheckWindow*>();
            QSignalSpy opened(window, &CheckWindow::Opened);
            return window != nullptr && opened.wait(20000) ? window : nullptr;
        };
        {
            test::RecordingSeam seam;
            TForm1 form1(seam);
            CheckWindow* window = openFromMenu(form1);
            QVERIFY(window);
            Type(*window, 2, CheckColumn::GradX, "1.25");
        }
        test::RecordingSeam seam;
        TForm1 form1(seam);
        CheckWindow* window = openFromMenu(form1);
        QVERIFY(window);
        QCOMPARE(window->Table()->item(2, 4)->text(), QString("1.25"));
    }

    void opensAnEmptyRowPerPointOfTheRun() {
        test::RecordingSeam seam;
        CheckWindow window(seam);
        QVERIFY(Opened(window, WorkedExample()));
        const Run run = Solve(WorkedExample());
        QCOMPARE(window.Table()->rowCount(),
                 static_cast<int>(std::min<long>(run.history.rows.size(), kTableRows)));
        QCOMPARE(window.Table()->columnCount(), 7);
        for (int r = 0; r < window.Table()->rowCount(); ++r) {
            QCOMPARE(window.Table()->item(r, 0)->text(), QString::number(r));
            for (int c = 1; c < 7; ++c)
                QVERIFY(window.Table()->item(r, c)->text().isEmpty());
        }
        QVERIFY(window.Check().cells.empty());
    }

    void colouresEachNumberAndMarksTheFirstWrongOne() {
        test::RecordingSeam seam;
        CheckWindow window(seam);
        QVERIFY(Opened(window, WorkedExample()));
        const Run run = Solve(WorkedExample());
        // Row 0 right, with a decimal comma in h; dy taken with the wrong sign.
        Type(window, 0, CheckColumn::X, RunCell(run, 0, HistoryColumn::X));
        Type(window, 0, CheckColumn::GradX, RunCell(run, 0, HistoryColumn::GradX));
        Type(window, 0, CheckColumn::GradY, "-" + RunCell(run, 0, HistoryColumn::GradY));
        QString h = RunCell(run, 0, HistoryColumn::Step);
        Type(window, 0, CheckColumn::Step, h.replace('.', ','));
        QCOMPARE(Ground(window, 0, CheckColumn::X), VerdictColour(CellVerdict::Right));
        QCOMPARE(Ground(window, 0, CheckColumn::Step), VerdictColour(CellVerdict::Right));
        QCOMPARE(Ground(window, 0, CheckColumn::GradY), VerdictColour(CellVerdict::Wrong));
        const QString tip =
            window.Table()->item(0, static_cast<int>(CheckColumn::GradY) + 1)->toolTip();
        QVERIFY2(tip.contains("tacno je " + RunCell(run, 0, HistoryColumn::GradY)),
                 qPrintable(tip));
        // The working beside the table marks the term whose sign was lost.
        QVERIFY2(window.WorkingText().contains("[(+2Y^2)'="), qPrintable(window.WorkingText()));

        // X1 carried through from the wrong gradient: amber, not red.
        WorkingSheet sheet;
        SheetRow typed{0, {}};
        for (int c = 0; c < kCheckColumnCount; ++c)
            typed.cells[static_cast<std::size_t>(c)] =
                window.Table()->item(0, c + 1)->text().toStdString();
        sheet.rows.push_back(typed);
        const std::vector<ChainRow> chain = OwnChain(run, sheet, 2);
        Type(window, 1, CheckColumn::X, QString::fromStdString(NumberText(*chain[1].ownX)));
        QCOMPARE(Ground(window, 1, CheckColumn::X), VerdictColour(CellVerdict::Consistent));

        // Not a number: no colour, a tooltip that says so.
        Type(window, 2, CheckColumn::F, "0.6a");
        QCOMPARE(window.Table()->item(2, 3)->background().style(), Qt::NoBrush);
        QVERIFY(window.Table()->item(2, 3)->toolTip().startsWith("Nije broj"));
        QVERIFY(seam.errors.isEmpty());
    }

    void toleranceForgivesHandRounding() {
        test::RecordingSeam seam;
        CheckWindow window(seam);
        QVERIFY(Opened(window, WorkedExample()));
        const Run run = Solve(WorkedExample());
        const float x1 = run.history.rows[1].x;
        Type(window, 1, CheckColumn::X, QString::number(x1 + 0.0004f, 'f', 4));
        QCOMPARE(Ground(window, 1, CheckColumn::X), VerdictColour(CellVerdict::Wrong));
        window.Tolerance()->setText("0,001");
        QVERIFY(Settled(window));
        QCOMPARE(Ground(window, 1, CheckColumn::X), VerdictColour(CellVerdict::Right));
        window.Tolerance()->setText("0.0001");
        QVERIFY(Settled(window));
        QCOMPARE(Ground(window, 1, CheckColumn::X), VerdictColour(CellVerdict::Wrong));
    }

    // Typing on while a check runs: only the table as it ends up is judged and shown, and
    // a print takes the verdicts of the table as it is, not of a check still running.
    void editsDuringACheckShowTheLastTable() {
        test::RecordingSeam seam;
        CheckWindow window(seam);
        QVERIFY(Opened(window, WorkedExample()));
        QVERIFY(Settled(window));
        const Run run = Solve(WorkedExample());
        const QString x1 = RunCell(run, 1, HistoryColumn::X);
        TypeOnly(window, 1, CheckColumn::X, "7");
        QVERIFY(window.Checking());
        TypeOnly(window, 1, CheckColumn::X, x1);
        QVERIFY(Settled(window));
        QCOMPARE(Ground(window, 1, CheckColumn::X), VerdictColour(CellVerdict::Right));
        QCOMPARE(window.Check().cells.size(), std::size_t{1});
        QVERIFY2(window.findChild<QLabel*>("Sazetak")->text().startsWith("Tacno: 1 ; pogresno: 0"),
                 qPrintable(window.findChild<QLabel*>("Sazetak")->text()));

        TypeOnly(window, 1, CheckColumn::Y, "7");
        QTemporaryDir dir;
        QVERIFY(window.PrintPdf(dir.filePath("provjera.pdf")));
        QCOMPARE(window.Check().cells.size(), std::size_t{2});
        QCOMPARE(Ground(window, 1, CheckColumn::Y), VerdictColour(CellVerdict::Wrong));
        QVERIFY(Settled(window));
        QCOMPARE(Ground(window, 1, CheckColumn::Y), VerdictColour(CellVerdict::Wrong));
    }

    void savesLoadsAndPrintsTheSheet() {
        test::RecordingSeam seam;
        CheckWindow window(seam);
        QVERIFY(Opened(window, WorkedExample()));
        const Run run = Solve(WorkedExample());
        Type(window, 0, CheckColumn::F, RunCell(run, 0, HistoryColumn::F));
        Type(window, 1, CheckColumn::Y, "0.5");
        QTemporaryDir dir;
        const QString csv = dir.filePath("rad.csv");
        QVERIFY(window.SaveCsv(csv));

        CheckWindow loaded(seam);
        QVERIFY(Opened(loaded, WorkedExample()));
        QVERIFY(loaded.LoadCsv(csv));
        QVERIFY(Settled(loaded));
        QCOMPARE(loaded.Table()->item(0, 3)->text(), RunCell(run, 0, HistoryColumn::F));
        QCOMPARE(loaded.Table()->item(1, 2)->text(), QString("0.5"));
        QCOMPARE(Ground(loaded, 1, CheckColumn::Y), VerdictColour(CellVerdict::Wrong));
        QCOMPARE(loaded.Check().cells.size(), window.Check().cells.size());

        const QString pdf = dir.filePath("provjera.pdf");
        QVERIFY(window.PrintPdf(pdf));
        QFile printed(pdf);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        QVERIFY(printed.read(5) == "%PDF-");
        QVERIFY(printed.size() > 1000);

        // A malformed file: the box names its line and column, the table stays.
        const QString bad = dir.filePath("los.csv");
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("k,X\n0,2\n1,abc\n");
        file.close();
        QVERIFY(!loaded.LoadCsv(bad));
        QCOMPARE(seam.errors.size(), 1);
        QVERIFY2(seam.errors.first().contains("Red 3, kolona 2"), qPrintable(seam.errors.first()));
        QCOMPARE(loaded.Table()->item(1, 2)->text(), QString("0.5"));
    }

    void menuItemOpensTheTableOrShowsWhyNot() {
        test::RecordingSeam seam;
        TForm1 form1(seam);
        auto* trigger = form1.findChild<QAction*>("zadatakProvjeri");
        QVERIFY(trigger);
        // Empty fields: the run's own refusal, and no table.
        trigger->trigger();
        auto* window = form1.findChild<CheckWindow*>();
        QVERIFY(window);
        QTRY_VERIFY(!window->Opening());
        QCOMPARE(seam.infos.size(), 1);
        QVERIFY(!window->isVisible());

        const Task task = WorkedExample();
        form1.findChild<QLineEdit*>("Edit1")->setText(QString::fromStdString(task.objective));
        form1.findChild<QPlainTextEdit*>("Memo1")->setPlainText("X+Y<=10");
        form1.findChild<QLineEdit*>("Edit3")->setText("2");
        form1.findChild<QLineEdit*>("Edit4")->setText("1");
        form1.findChild<QLineEdit*>("Edit5")->setText("0.0001");
        form1.findChild<QLineEdit*>("Edit6")->setText("1");
        form1.findChild<QRadioButton*>("Button2Min")->setChecked(true);
        QSignalSpy opened(window, &CheckWindow::Opened);
        trigger->trigger();
        QVERIFY(opened.wait(20000));
        QVERIFY(window->isVisible());
        QCOMPARE(window->Table()->rowCount(),
                 static_cast<int>(
                     std::min<long>(Solve(WorkedExample()).history.rows.size(), kTableRows)));
    }

    // The solve behind the table runs beside the window: the UI thread stays free while
    // it runs, its progress box offers "Prekini", and a stopped solve opens no table.
    void solvesBesideTheWindowAndStops() {
        test::RecordingSeam seam;
        QWidget owner;
        owner.show();
        CheckWindow window(seam, &owner);
        // A solve that goes on until it is asked to stop, then stops at its first iteration.
        window.SetSolver([](const Task& task, const SolveOptions& options) {
            long iteration = 0;
            while (!options.cancelRequested(++iteration))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return Solve(task, options);
        });
        QSignalSpy opened(&window, &CheckWindow::Opened);
        window.Open(WorkedExample());
        QVERIFY(window.Opening());
        QVERIFY(opened.isEmpty()); // Open returned before the solve ended
        // A second request while it runs is passed over.
        window.Open(WorkedExample());
        QProgressDialog* progress = nullptr;
        QTRY_VERIFY((progress = owner.findChild<QProgressDialog*>()) != nullptr &&
                    progress->isVisible());
        QCOMPARE(progress->windowTitle(), QString("Izracunavanje..."));
        auto* prekini = progress->findChild<QPushButton*>();
        QVERIFY(prekini);
        QCOMPARE(prekini->text(), QString("Prekini"));
        prekini->click();
        QVERIFY(opened.wait(20000));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toBool(), false);
        QVERIFY(!window.isVisible());
        QVERIFY(seam.infos.isEmpty() && seam.errors.isEmpty());
        // The window opens on the next request.
        window.SetSolver(
            [](const Task& task, const SolveOptions& options) { return Solve(task, options); });
        QVERIFY(Opened(window, WorkedExample()));
    }

    // The picture of the README: the worked example with a wrong gradient marked.
    void screenshotOfAWrongCell() {
        test::RecordingSeam seam;
        CheckWindow window(seam);
        QVERIFY(Opened(window, WorkedExample()));
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const Run run = Solve(WorkedExample());
        for (int k = 0; k < 2; ++k) {
            Type(window, k, CheckColumn::X, RunCell(run, k, HistoryColumn::X));
            Type(window, k, CheckColumn::Y, RunCell(run, k, HistoryColumn::Y));
            Type(window, k, CheckColumn::F, RunCell(run, k, HistoryColumn::F));
        }
        Type(window, 1, CheckColumn::GradX, RunCell(run, 1, HistoryColumn::GradX));
        Type(window, 1, CheckColumn::GradY, "1.33333");
        QCOMPARE(Ground(window, 1, CheckColumn::GradY), VerdictColour(CellVerdict::Wrong));
        QVERIFY(QDir().mkpath(GRADIJENT_SCREENSHOT_DIR));
        const QString file = QDir(GRADIJENT_SCREENSHOT_DIR).filePath("check_table.png");
        QVERIFY(window.grab().save(file, "PNG"));
        qInfo("screenshot: %s", qPrintable(file));
        // The printed sheet beside it, for a person to look at.
        QVERIFY(window.PrintPdf(QDir(GRADIJENT_SCREENSHOT_DIR).filePath("check_sheet.pdf")));
    }
};

QTEST_MAIN(TestCheckWindow)
#include "test_check_window.moc"
