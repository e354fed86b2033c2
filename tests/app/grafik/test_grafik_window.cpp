// The window "Grafik i tabela iteracija": its table of a real run, the line under the plot,
// and the two buttons, which go through the seam instead of a dialog.
#include "analysis/explain/ending_explanation.hpp"
#include "analysis/procedure/iteration_working.hpp"
#include "analysis/study/study_constants.hpp"
#include "app/grafik/grafik_window.hpp"
#include "app/grafik/history_plot.hpp"
#include "app/procedure/procedure_window.hpp"
#include "plot/plot_style.hpp"
#include "plot/qt_geometry.hpp"
#include "poly/numbers.hpp"
#include "recording_seam.hpp"
#include "run_fixture.hpp"
#include "task_fixture.hpp"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <sstream>

namespace {

using namespace gradijent;

using test::RecordingSeam;

// Gives the text the program's own CSV writer makes of a run. The tests use it as the expected
// value for the table's cells and for both kinds of exported file.
QString CsvText(const IterationHistory& history) {
    std::ostringstream out;
    WriteHistoryCsv(history, out);
    return QString::fromStdString(out.str());
}

// A file that cannot be opened reads as empty bytes, so a missing file fails the comparison that
// follows. It is opened without the text flag, so CR LF arrives unchanged; the semicolon test
// depends on that.
QByteArray ReadAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Found by object name, so renaming the table in the window makes this null, and the callers use
// the result without a check.
QTableView* Table(GrafikWindow& window) {
    return window.findChild<QTableView*>("HistoryTable");
}

// The name is the button's object name, not its caption; captions carry "&" marks and are compared
// separately.
QPushButton* Button(GrafikWindow& window, const char* name) {
    return window.findChild<QPushButton*>(name);
}

// Makes a run by formula, without the solver, so that its length is free. X shrinks by a factor of
// 0.9999 a row from 100, which leaves about 0.0045 after 100000 rows.
IterationHistory LongRun(int rows) {
    IterationHistory history;
    history.objectiveText = "X^2+100Y^2";
    history.constraintTexts = {"X+Y-1000", "N", "N", "N"};
    for (int k = 0; k < rows; ++k) {
        HistoryRow row;
        row.k = k;
        row.x = 100.0f * std::pow(0.9999f, static_cast<float>(k));
        // The sign changes on every row, as in a zigzag: 1 at row 0, then -0.9999 at row 1. The
        // minus makes the text of odd rows wider.
        row.y = (k % 2 == 0 ? 1.0f : -1.0f) * row.x / 100.0f;
        // Follows the objective text above: at row 0 it is 100*100 + 100*1*1 = 10100.
        row.value = row.x * row.x + 100.0f * row.y * row.y;
        row.change = row.value / 1000.0f;
        row.gradX = 2.0f * row.x;
        row.gradY = 200.0f * row.y;
        row.step = -0.0099f;
        // True for every row but the last, from which no iteration starts; with a single row it is
        // false at once.
        row.left = k + 1 < rows;
        row.objectiveTerms = 2;
        history.rows.push_back(row);
    }
    return history;
}

} // namespace

// The tests share one solved run and one seam. Those that check what the seam recorded make a
// RecordingSeam of their own, so that its lists start empty and can be compared whole.
class TestGrafikWindow : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test calls this once before the first test, so the example is solved a single time. The
    // tests read history_ and must leave it unchanged.
    void initTestCase() { history_ = test::WorkedExampleHistory(); }

    void windowOfItsOwn() {
        QWidget mainWindow;
        // Given a parent on purpose: a plain child widget would be drawn inside mainWindow, and
        // isWindow below proves that this one still stands alone.
        auto* window = new GrafikWindow(seam_, &mainWindow);
        QCOMPARE(window->objectName(), QString("GrafikWindow"));
        QCOMPARE(window->windowTitle(), QString("Grafik i tabela iteracija"));
        QVERIFY(window->isWindow());
        QCOMPARE(window->size(), QSize(900, 600));
        QCOMPARE(Button(*window, "SnimiSlikuButton")->text(), QString("&Snimi sliku..."));
        QCOMPARE(Button(*window, "IzveziCsvButton")->text(), QString("Izvezi CS&V..."));
        // Nothing to save before a run is shown.
        QVERIFY(!Button(*window, "SnimiSlikuButton")->isEnabled());
        QVERIFY(!Button(*window, "IzveziCsvButton")->isEnabled());
        // ShowRun takes the run and also brings the window on screen. Tests that use SetRun and
        // need a visible window call show() themselves.
        window->ShowRun(test::RunOf(history_), {});
        QVERIFY(window->isVisible());
        QVERIFY(Button(*window, "SnimiSlikuButton")->isEnabled());
        QVERIFY(Button(*window, "IzveziCsvButton")->isEnabled());
    }

    // Empties the history the run was made from after handing it over; the window and its table
    // must still have every row.
    void keepsACopyOfTheRun() {
        IterationHistory history = history_;
        GrafikWindow window(seam_);
        window.SetRun(test::RunOf(history), {});
        history.rows.clear();
        QCOMPARE(window.History().rows.size(), history_.rows.size());
        QCOMPARE(Table(window)->model()->rowCount(), static_cast<int>(history_.rows.size()));
    }

    // Compares the whole table with the CSV writer's text, then pins a few cells to numbers worked
    // by hand, so that a mistake common to both would still show.
    void tableOfARealRun() {
        GrafikWindow window(seam_);
        window.SetRun(test::RunOf(history_), {});
        const QAbstractItemModel* model = Table(window)->model();
        QCOMPARE(model->rowCount(), static_cast<int>(history_.rows.size()));
        QCOMPARE(model->columnCount(), 10);
        // Splitting leaves an empty piece after the last line end, which is dropped here. Empty
        // cells stay, since they lie inside a line.
        const QStringList csv = CsvText(history_).split('\n', Qt::SkipEmptyParts);
        QStringList header;
        for (int c = 0; c < model->columnCount(); ++c) {
            header << model->headerData(c, Qt::Horizontal).toString();
        }
        QCOMPARE(header.join(','), csv[0]);
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c) {
                cells << model->data(model->index(r, c)).toString();
            }
            // csv[0] holds the titles, so table row r is compared with csv[r + 1]. Joining with
            // commas also checks that empty cells keep their place.
            QCOMPARE(cells.join(','), csv[r + 1]);
        }
        auto cell = [&](int r, int c) { return model->data(model->index(r, c)).toString(); };
        QCOMPARE(cell(0, 1), QString("2.00000"));
        // The start is (2,1), so X^2+2Y^2 = 4 + 2 = 6, with no penalty because X+Y<=10 holds
        // there.
        QCOMPARE(cell(0, 3), QString("6.00000"));
        // The first point has no point before it, so there is no change of F to show.
        QCOMPARE(cell(0, 4), QString(""));
        // This step leads to the next row: X = 2 + 4*(-0.33333) = 0.66667 and Y = 1 + 4*(-0.33333)
        // = -0.33333.
        QCOMPARE(cell(0, 7), QString("-0.33333"));
        QCOMPARE(cell(1, 1), QString("0.66667"));
        QCOMPARE(cell(1, 2), QString("-0.33333"));
        // F falls from 6 to 0.44444 + 0.22222 = 0.66667, a change of 5.33333.
        QCOMPARE(cell(1, 4), QString("5.33333"));
        const int last = model->rowCount() - 1;
        QCOMPARE(cell(last, 0), QString::number(last));
        // No iteration leaves the last point, so its direction cell is blank.
        QCOMPARE(cell(last, 5), QString(""));
        const auto alignment = model->data(model->index(0, 1), Qt::TextAlignmentRole).toInt();
        // Tested as a flag, because the role's value may also hold a vertical alignment.
        QVERIFY(alignment & Qt::AlignRight);
    }

    // The reason goes through the data table as an int and is cast back in the test, so the enum
    // needs no metatype of its own.
    void solutionLineUnderThePlot_data() {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("converged")
            << static_cast<int>(EndingReason::Converged) << "Rjesenje: (X,Y)=";
        QTest::newRow("diverged") << static_cast<int>(EndingReason::Diverged)
                                  << "Zadnja tacka: (X,Y)=";
    }
    void solutionLineUnderThePlot() {
        QFETCH(int, reason);
        QFETCH(QString, prefix);
        GrafikWindow window(seam_);
        window.SetRun(test::RunOf(history_, static_cast<EndingReason>(reason)), {});
        const HistoryRow& last = history_.rows.back();
        // Both rows of data use the same last point, so the prefix alone tells a solution from a
        // last point reached. The ending is left empty, and the exact comparison shows that
        // nothing follows the sentence on the constraints.
        const QString expected = prefix + QString::fromStdString(NumberText(last.x)) + " ; " +
                                 QString::fromStdString(NumberText(last.y)) +
                                 "   Sva ogranicenja su ispunjena.";
        QCOMPARE(window.findChild<QLabel*>("SolutionLine")->text(), expected);
    }

    // With the ending of the run, the line adds the true optimum and its distance from the
    // last point on a line of its own.
    void solutionLineAddsTheTrueOptimum() {
        // Without the constraint the maximum is (2,3), where X+Y = 5 breaks X+Y<=3. The nearest
        // point on X+Y=3 is (1,2), with F = -1 - 4 + 4 + 12 = 11, the optimum expected below.
        const Run run = Solve({"-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", "-10", true});
        QCOMPARE(run.ending.reason, EndingReason::Converged);
        const EndingReport ending = ReportEnding(run);
        GrafikWindow window(seam_);
        window.SetRun(run, ending);
        const QStringList lines = window.findChild<QLabel*>("SolutionLine")->text().split('\n');
        QCOMPARE(lines.size(), 2);
        // The method's point lies slightly outside the constraint: 1.00453 + 2.00453 = 3.00906.
        QVERIFY(lines[0].startsWith("Rjesenje: (X,Y)=1.00453 ; 2.00453"));
        // Each coordinate is about 0.00453 off, so the distance is 0.00453 times the root of 2,
        // about 0.0064.
        QCOMPARE(lines[1], QString("Tacan optimum: (X,Y)=1.00000 ; 2.00000 ; F=11.00000 ; "
                                   "udaljenost od tacke metode: 0.00640"));
        // A run without its ending shows only the method's line.
        window.SetRun(run, {});
        // The same window is used again, so this also shows that the second line of the earlier
        // call is cleared.
        QVERIFY(!window.findChild<QLabel*>("SolutionLine")->text().contains("Tacan optimum"));
    }

    // The run taken whole gives the line under the plot with the true optimum, the table, the
    // procedure's heading with the task and results, and the study's default constants for the
    // run's max or min.
    void takesTheRunWhole() {
        const Run run = Solve({"-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", "-10", true});
        const EndingReport ending = ReportEnding(run);
        GrafikWindow whole(seam_);
        whole.SetRun(run, ending);
        QCOMPARE(whole.History().rows.size(), run.history.rows.size());
        const QString line = whole.findChild<QLabel*>("SolutionLine")->text();
        QVERIFY2(line.startsWith("Rjesenje: (X,Y)=1.00453 ; 2.00453"), qPrintable(line));
        QVERIFY(line.contains("\nTacan optimum: (X,Y)=1.00000 ; 2.00000"));
        QCOMPARE(Table(whole)->model()->rowCount(), static_cast<int>(run.history.rows.size()));
        // The click must come before Procedure() is used; the pointer is checked before anything
        // is read through it.
        whole.CijeliPostupakClick();
        QVERIFY(whole.Procedure());
        const long count = IterationCount(run.history);
        QStringList expected;
        // Builds the text from iteration 1 to the last with the same function and the task taken
        // from the run. Equality therefore shows that the window passes on the task, the results
        // and the full range.
        for (const std::string& line : ProcedureLines(ProcedureTaskOf(run), run.history, 1, count))
            expected << QString::fromStdString(line);
        QCOMPARE(whole.Procedure()->Text(), expected.join('\n'));
        whole.Procedure()->hide();
        const auto* constants = whole.findChild<QLineEdit*>("StudyConstants");
        QVERIFY(constants);
        // The defaults are asked for with the run's own maximize flag, true here, so the window
        // has to carry that flag over from the run.
        QCOMPARE(constants->text(), QString::fromStdString(StudyConstantsText(
                                        DefaultStudyConstants(run.task.maximize))));
    }

    // An empty answer stands for a cancelled file dialog, and an empty written name for no file at
    // all.
    void csvExportThroughTheSeam_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("written");
        QTest::newRow("suffix added") << "iteracije"
                                      << "iteracije.csv";
        QTest::newRow("own suffix kept") << "run.txt"
                                         << "run.txt";
        QTest::newRow("cancelled") << ""
                                   << "";
    }
    void csvExportThroughTheSeam() {
        QFETCH(QString, answer);
        QFETCH(QString, written);
        // A new folder for each row of data, removed at the end of the scope, so the listing below
        // sees just what this click wrote.
        QTemporaryDir dir;
        RecordingSeam recorded;
        // A cancelled file dialog gives a null string. Passing the empty answer through filePath
        // would give a path to the folder instead, and the window would not see a cancel.
        recorded.saveAnswer = answer.isEmpty() ? QString() : dir.filePath(answer);
        GrafikWindow window(recorded);
        window.SetRun(test::RunOf(history_), {});
        // The spy must exist before the click, since it records only signals sent after it is
        // connected.
        QSignalSpy exported(&window, &GrafikWindow::Exported);
        Button(window, "IzveziCsvButton")->click();
        // The main window's note names the file written, and only a file written.
        QCOMPARE(exported.size(), written.isEmpty() ? 0 : 1);
        // The first argument of the first signal is the full path with the suffix already added,
        // not the answer as typed.
        if (!written.isEmpty())
            QCOMPARE(exported.first().first().toString(), dir.filePath(written));
        // Checked for a cancel too: the question is asked once in every case, and only the answer
        // differs.
        QCOMPARE(recorded.saveCaptions, QStringList{"Izvezi CSV"});
        QCOMPARE(recorded.saveSuggested, QStringList{"iteracije.csv"});
        QVERIFY(recorded.saveFilters.front().contains("*.csv"));
        QVERIFY(recorded.errors.isEmpty());
        QDir files(dir.path());
        if (written.isEmpty()) {
            // After a cancel the folder must be empty, and there is no file for the checks below.
            QVERIFY(files.entryList(QDir::Files).isEmpty());
            return;
        }
        // Comparing the whole list also catches a stray second file, such as one without the
        // suffix, or "run.txt.csv" in place of "run.txt".
        QCOMPARE(files.entryList(QDir::Files), QStringList{written});
        QCOMPARE(QString::fromUtf8(ReadAll(dir.filePath(written))), CsvText(history_));
    }

    void pngOfThePlotThroughTheSeam() {
        QTemporaryDir dir;
        RecordingSeam recorded;
        // The answer has no suffix; the image is loaded from "grafik.png", so the window has to
        // add it.
        recorded.saveAnswer = dir.filePath("grafik");
        GrafikWindow window(recorded);
        window.SetRun(test::RunOf(history_), {});
        window.show();
        // Waits until the window is on screen, when the layout has given the plot the size the
        // saved image is compared with.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Button(window, "SnimiSlikuButton")->click();
        QCOMPARE(recorded.saveCaptions, QStringList{"Snimi sliku"});
        QCOMPARE(recorded.saveSuggested, QStringList{"grafik.png"});
        QVERIFY(recorded.saveFilters.front().contains("*.png"));
        QVERIFY(recorded.errors.isEmpty());
        QImage image;
        QVERIFY(image.load(dir.filePath("grafik.png"), "PNG"));
        const auto* plot = window.findChild<HistoryPlot*>("HistoryPlot");
        QCOMPARE(image.size(), plot->size());
        const HistoryRow& start = history_.rows.front();
        // The plot's own mapping from plane to pixels finds the start, so the check holds whatever
        // size the layout gives.
        const QPointF pixel = ToQt(plot->View().toPixels).map(QPointF(start.x, start.y));
        // Pixel n covers n up to n + 1, so floor finds the pixel that holds the point: 12.7 lies
        // in pixel 12, where rounding would take 13.
        const QPoint at(static_cast<int>(std::floor(pixel.x())),
                        static_cast<int>(std::floor(pixel.y())));
        // Setting the top eight bits makes the pixel opaque, as QColor::rgb() is, so just red,
        // green and blue are compared.
        QCOMPARE(image.pixel(at) | 0xff000000U, plot_style::kStart.rgb());
    }

    void aFileThatCannotBeWrittenShowsTheErrorBox_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::newRow("image") << "SnimiSlikuButton"
                               << "grafik.png";
        QTest::newRow("csv") << "IzveziCsvButton"
                             << "iteracije.csv";
    }
    void aFileThatCannotBeWrittenShowsTheErrorBox() {
        QFETCH(QString, button);
        QFETCH(QString, name);
        QTemporaryDir dir;
        // The folder does not exist and QFile does not create folders, so opening the file fails
        // whatever rights the user has.
        const QString fileName = dir.filePath("no such folder/" + name);
        RecordingSeam recorded;
        recorded.saveAnswer = fileName;
        GrafikWindow window(recorded);
        window.SetRun(test::RunOf(history_), {});
        QSignalSpy exported(&window, &GrafikWindow::Exported);
        Button(window, qPrintable(button))->click();
        // No signal may go out for a file that was not written, or the main window would name it
        // in its note.
        QVERIFY(exported.isEmpty());
        // The message carries the full path that was tried, on a line of its own.
        QCOMPARE(recorded.errors, QStringList{"Datoteka nije snimljena:\n" + fileName});
        QVERIFY(!QFile::exists(fileName));
    }

    void fAndPenaltiesInOneColumn() {
        GrafikWindow window(seam_);
        window.SetRun(test::RunOf(history_), {});
        // Column 3 is the one that holds 6.00000 for the start in tableOfARealRun.
        QCOMPARE(Table(window)->model()->headerData(3, Qt::Horizontal).toString(),
                 QString("F (sa kaznama)"));
    }

    // The file for spreadsheets with Bosnian or Croatian settings: ";" between the cells,
    // "," in the numbers, CR LF after every line.
    void csvWithSemicolonsThroughTheSeam() {
        QTemporaryDir dir;
        RecordingSeam recorded;
        recorded.saveAnswer = dir.filePath("iteracije");
        GrafikWindow window(recorded);
        window.SetRun(test::RunOf(history_), {});
        QPushButton* button = Button(window, "IzveziCsvTackaZarezButton");
        QVERIFY(button->text().contains("CSV (;)"));
        button->click();
        QCOMPARE(recorded.saveCaptions, QStringList{"Izvezi CSV (;)"});
        QVERIFY(recorded.errors.isEmpty());
        const QByteArray bytes = ReadAll(dir.filePath("iteracije.csv"));
        const QList<QByteArray> lines = bytes.split('\n');
        // One piece for the titles, one for each row and an empty one after the last line end,
        // hence the 2.
        QCOMPARE(lines.size(), static_cast<qsizetype>(history_.rows.size()) + 2);
        QVERIFY(lines.back().isEmpty());
        // The split at LF leaves the CR at the end of each piece, so it is part of the expected
        // text.
        QCOMPARE(lines[0], QByteArray("k;X;Y;F (sa kaznama);|dF|;dx;dy;h;narusena "
                                      "ogranicenja;clanova funkcije\r"));
        // The start of the worked example, as the log writes it but with decimal commas.
        QCOMPARE(lines[1], QByteArray("0;2,00000;1,00000;6,00000;;4,00000;4,00000;-0,33333;;2\r"));
        const QStringList table = CsvText(history_).split('\n', Qt::SkipEmptyParts);
        // Starts after the titles and stops before the empty last piece.
        for (qsizetype r = 1; r + 1 < lines.size(); ++r) {
            QVERIFY(lines[r].endsWith('\r'));
            // Every cell of the comma file, with only its decimal point changed.
            QString expected = table[r];
            // The order matters. Commas become semicolons first, so "2.0,1.0" turns into "2.0;1.0"
            // and then "2,0;1,0"; the other way round the decimal commas would become semicolons
            // as well.
            expected.replace(',', ';').replace('.', ',');
            // The CR checked above is cut off, since the comma text has none.
            QCOMPARE(QString::fromLatin1(lines[r].chopped(1)), expected);
        }
    }

    void ctrlCCopiesTheSelectedRowsWithTheTitles() {
        GrafikWindow window(seam_);
        window.SetRun(test::RunOf(history_), {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTableView* table = Table(window);
        const QAbstractItemModel* model = table->model();
        table->setFocus();
        // Row 2 is chosen before row 0, so a copy in the order of choosing would put them the
        // wrong way round.
        table->selectRow(2);
        // Select without Clear adds row 0 and keeps row 2; a second selectRow could replace the
        // first choice.
        table->selectionModel()->select(model->index(0, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Emptied first, so that text left from earlier cannot pass for a copy.
        QApplication::clipboard()->clear();
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        // Gives the expected line for row r, or the titles for r below 0: tabs between the cells
        // and a line end after each line, the last included.
        const auto line = [&](int r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c) {
                cells << (r < 0 ? model->headerData(c, Qt::Horizontal)
                                : model->data(model->index(r, c)))
                             .toString();
            }
            return cells.join('\t') + '\n';
        };
        // In the table's order, whatever the order of choosing.
        QCOMPARE(QApplication::clipboard()->text(), line(-1) + line(0) + line(2));
    }

    void escapeClosesTheWindow() {
        GrafikWindow window(seam_);
        window.SetRun(test::RunOf(history_), {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Table(window)->setFocus();
        // Sent to the table, which holds the focus, so the key has to work from there and not just
        // when the window itself receives it.
        QTest::keyClick(Table(window), Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    // Without a run the table's place says why it is empty.
    void emptyStateWithoutARun() {
        GrafikWindow window(seam_);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* empty = window.findChild<QLabel*>("EmptyState");
        QVERIFY(empty->isVisible());
        QVERIFY(empty->text().startsWith("Nema izracunavanja za prikaz."));
        QVERIFY(!Table(window)->isVisible());
        QVERIFY(!Button(window, "IzveziCsvTackaZarezButton")->isEnabled());
        QVERIFY(!Button(window, "AnimirajButton")->isEnabled());
        window.SetRun(test::RunOf(history_), {});
        QVERIFY(!empty->isVisible());
        QVERIFY(Table(window)->isVisible());
        // An empty history counts as no run, so the message must come back after a run has been
        // shown.
        window.SetRun(test::RunOf(IterationHistory{}), {});
        QVERIFY(empty->isVisible());
    }

    // A long run: the model answers for every row, the view keeps fixed row heights and
    // the columns are as wide as the widest texts at the start and the end of the run.
    void longRunOpens() {
        const IterationHistory history = LongRun(100000);
        GrafikWindow window(seam_);
        // The run is set before the window is shown, so the column widths checked below must not
        // depend on the rows that happen to be visible.
        window.SetRun(test::RunOf(history), {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTableView* table = Table(window);
        const QAbstractItemModel* model = table->model();
        QCOMPARE(model->rowCount(), 100000);
        QCOMPARE(model->data(model->index(99999, 0)).toString(), QString("99999"));
        // With fixed heights the view need not measure the rows, which matters with 100000 of
        // them.
        QCOMPARE(table->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QVERIFY(table->verticalScrollBar()->maximum() > 0);
        const QFontMetrics metrics(table->font());
        for (int c = 0; c < model->columnCount(); ++c) {
            // Row 0 has the largest values, row 1 the minus signs of Y and its gradient, and the
            // last row the longest k.
            for (const int r : {0, 1, 99999}) {
                const QString text = model->data(model->index(r, c)).toString();
                // Measures the bare text in the table's own font, without cell margins, so this is
                // the least width at which nothing is cut off.
                QVERIFY2(table->columnWidth(c) >= metrics.horizontalAdvance(text),
                         qPrintable(QString("column %1 row %2: %3").arg(c).arg(r).arg(text)));
            }
        }
    }

  private:
    IterationHistory history_;
    RecordingSeam seam_;
};

// Makes the QApplication that the widgets need and runs the slots. The moc file is included after
// it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestGrafikWindow)
#include "test_grafik_window.moc"
