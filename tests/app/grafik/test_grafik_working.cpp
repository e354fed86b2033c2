// The working beside the table of "Grafik i tabela iteracija": the selected row's
// iteration in words and on the plot, Up and Down through the run, "Cijeli postupak"
// and "Izvezi postupak..." through the seam.
#include "analysis/procedure/iteration_working.hpp"
#include "app/grafik/grafik_window.hpp"
#include "app/grafik/history_plot.hpp"
#include "app/grafik/working_pane.hpp"
#include "app/procedure/procedure_window.hpp"
#include "plot/plot_style.hpp"
#include "plot/qt_geometry.hpp"
#include "poly/numbers.hpp"
#include "recording_seam.hpp"
#include "run_fixture.hpp"
#include "task_fixture.hpp"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

using namespace gradijent;
using test::RecordingSeam;
namespace style = gradijent::plot_style;

// The worked example with the accuracy 0.0001, and its task and result fields.
ProcedureTask WorkedExampleTask(const IterationHistory& history) {
    // Counted from the run itself, so the task's results and the history shown beside them agree.
    const std::string n = std::to_string(IterationCount(history));
    // The final false in the task makes it a minimum, which the exported heading shows as "(min)".
    return {{"X^2+2Y^2", {"X+Y<=10"}, "2", "1", "0.0001", "1", false}, "(X,Y)=...", n};
}

QTableView* Table(GrafikWindow& window) {
    return window.findChild<QTableView*>("HistoryTable");
}

// Empty for a file that cannot be opened, so the checks on its content fail instead of reading
// nothing unnoticed.
QByteArray ReadAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Some pixel within radius of p has nearly the colour.
bool ColourNear(const QImage& image, QPointF p, const QColor& colour, int radius) {
    // Floor finds the pixel that contains p; the search covers the square of radius pixels on each
    // side of it.
    const QPoint c(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint q = c + QPoint(dx, dy);
            // Antialiasing blends a thin diagonal line into its background.
            if (image.rect().contains(q)) {
                // From here c is the pixel's colour and hides the centre c. The three channel
                // differences are added up: 19 in each gives 57 and matches, 20 in each gives 60
                // and does not.
                const QColor c = image.pixelColor(q);
                if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                        std::abs(c.blue() - colour.blue()) <
                    60) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Answers the range dialog with first..last and accepts it.
std::function<int(QDialog&)> RangeAnswer(int first, int last) {
    // The numbers are captured by value because the function runs later, when the window opens its
    // dialog and RangeAnswer has long returned.
    return [first, last](QDialog& dialog) {
        dialog.findChild<QSpinBox*>("ExportFrom")->setValue(first);
        dialog.findChild<QSpinBox*>("ExportTo")->setValue(last);
        return static_cast<int>(QDialog::Accepted);
    };
}

} // namespace

// The seam is shared, so answers and records stay in it from one test to the next. Qt Test runs
// the slots in the order they are declared, and exportsAChosenRangeAsText needs the error list
// still empty: the test that causes an error has to stay after it.
class TestGrafikWorking : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        history_ = test::WorkedExampleHistory();
        // Later tests name iterations 3 and 4. In a shorter run, the check that a 2 to 3 export
        // leaves out iteration 4 would pass without proving anything. A failure here stops the
        // remaining tests.
        QVERIFY(IterationCount(history_) >= 4);
    }

    void noRowChosenAsksForOne() {
        GrafikWindow window(seam_);
        window.SetRun(test::RunOf(history_, EndingReason::Converged, WorkedExampleTask(history_)),
                      {});
        // Setting a run chooses no row by itself, so the pane asks for one.
        QCOMPARE(window.Working().ShownText(), QString("Izaberite red tabele."));
        window.SelectRow(0);
        // Rows count from 0 and iterations from 1: row 0 is the start, which iteration 1 leaves.
        QCOMPARE(window.Working().Title(), QString("Iteracija 1"));
        const QString text = window.Working().ShownText();
        // The point moves from (2,1) along the gradient (4,4).
        QVERIFY(text.contains("X=2.00000+4.00000h\nY=1.00000+4.00000h\n"));
        // With F = (2+4h)^2 + 2(1+4h)^2, dF/dh = 32 + 96h, which is zero at h = -1/3.
        QVERIFY(text.contains("Iz: dF/dh=0 --->>> h=-0.33333\n"));
    }

    // Each row shows the iteration that leaves its point, as the plot rings the point
    // and draws that move; the last row shows the iteration that reached it.
    void rowShowsItsIteration_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("iteration");
        // Runs after initTestCase, so the history is there. N iterations give rows 0 to N; with N
        // = 4, rows 3 and 4 both show iteration 4.
        const int last = static_cast<int>(IterationCount(history_));
        for (int row = 0; row < last; ++row) {
            QTest::addRow("row %d", row) << row << row + 1;
        }
        QTest::addRow("last row %d", last) << last << last;
    }
    void rowShowsItsIteration() {
        QFETCH(int, row);
        QFETCH(int, iteration);
        GrafikWindow window(seam_);
        window.SetRun(test::RunOf(history_), {});
        window.SelectRow(row);
        QCOMPARE(window.Working().Title(), QString("Iteracija %1").arg(iteration));
        QString expected;
        for (const std::string& line :
             WorkingLines(WorkingOfIteration(history_, iteration), history_)) {
            expected += QString::fromStdString(line) + '\n';
        }
        // Each line was added with a line end, but the shown text has none after its last line.
        expected.chop(1);
        QCOMPARE(window.Working().ShownText(), expected);
        auto* plot = window.findChild<HistoryPlot*>("HistoryPlot");
        // The plot is told the table row, not the iteration; the two are equal on the last row
        // alone.
        QCOMPARE(plot->SelectedRow(), row);
        // The penalised contours are named by the same iteration.
        window.findChild<QCheckBox*>("PenalisedToggle")->setChecked(true);
        // The box is ticked after the row was chosen, so the title must take up the row already
        // selected.
        QCOMPARE(plot->Title(), QString("F sa kaznama u iteraciji %1").arg(iteration));
    }

    // A new run starts with the user's own objective in the plot.
    void newRunUnticksPenalised() {
        GrafikWindow window(seam_);
        window.SetRun(test::RunOf(history_), {});
        auto* toggle = window.findChild<QCheckBox*>("PenalisedToggle");
        toggle->setChecked(true);
        QVERIFY(window.findChild<HistoryPlot*>("HistoryPlot")->Penalised());
        // The same run set again counts as new, so the reset may not depend on the run being
        // different.
        window.SetRun(test::RunOf(history_), {});
        QVERIFY(!toggle->isChecked());
        QVERIFY(!window.findChild<HistoryPlot*>("HistoryPlot")->Penalised());
    }

    // Every button and box of the window has a key of its own; Alt+C opens the procedure.
    void keyboardReachesEveryButton() {
        GrafikWindow window(seam_);
        window.SetRun(test::RunOf(history_, EndingReason::Converged, WorkedExampleTask(history_)),
                      {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Collects the keys seen so far. Qt treats a key shared by two buttons as ambiguous and
        // clicks neither.
        QSet<QString> keys;
        QList<QAbstractButton*> buttons;
        for (QPushButton* button : window.findChildren<QPushButton*>())
            buttons << button;
        for (QCheckBox* box : window.findChildren<QCheckBox*>())
            buttons << box;
        // Makes sure the loop has something to check; with no buttons found it would pass without
        // testing any.
        QVERIFY(buttons.size() >= 10);
        for (QAbstractButton* button : buttons) {
            // Qt takes the key from the "&" in a button's text, so a caption without one gives an
            // empty string here.
            const QString key = button->shortcut().toString();
            QVERIFY2(!key.isEmpty(), qPrintable(button->objectName()));
            QVERIFY2(!keys.contains(key), qPrintable(key));
            keys << key;
        }
        QCOMPARE(window.findChild<QPushButton*>("CijeliPostupakButton")->text(),
                 QString("&Cijeli postupak"));
        // Qt delivers a button's key only in the active window, so the window must be active
        // before the keys are sent.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Table(window)->setFocus();
        QTest::keyClick(Table(window), Qt::Key_C, Qt::AltModifier);
        // A button's key clicks it as the mouse would, a moment later.
        QTRY_VERIFY(window.Procedure() && window.Procedure()->isVisible());
        window.Procedure()->close();
        // The procedure window was the active one, so this window has to be made active again.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.SelectRow(1);
        Table(window)->setFocus();
        // Alt+Right goes to the next row and Alt+Left back, from 1 to 2 and to 1 again, waited for
        // like the click above.
        QTest::keyClick(Table(window), Qt::Key_Right, Qt::AltModifier);
        QTRY_COMPARE(window.SelectedRow(), 2);
        QTest::keyClick(Table(window), Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(window.SelectedRow(), 1);
    }

    // The read-out under the plot names the plane point under the cursor.
    void cursorReadoutFollowsTheMouse() {
        GrafikWindow window(seam_);
        window.SetRun(test::RunOf(history_), {});
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* plot = window.findChild<HistoryPlot*>("HistoryPlot");
        auto* readout = window.findChild<QLabel*>("CursorReadout");
        QVERIFY(readout);
        // Taken once the window is on screen, since the mapping depends on the size of the plot.
        const geometry::PlotView view = plot->View();
        const QPointF at = ToQt(view.area).center();
        // A move with no button held, sent straight to the plot, so the real cursor plays no part.
        // sendEvent returns after it is handled, and the read-out can be compared at once.
        QMouseEvent move(QEvent::MouseMove, at, plot->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(plot, &move);
        // toPixels goes from the plane to the screen; its inverse gives the plane point under the
        // cursor.
        const QPointF plane = ToQt(view.toPixels).inverted().map(at);
        QCOMPARE(readout->text(),
                 QString::fromStdString("X=" + NumberText(static_cast<float>(plane.x())) +
                                        " ; Y=" + NumberText(static_cast<float>(plane.y()))));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(plot, &leave);
        // Once the mouse leaves there is no point to name, so an old one must not stay.
        QVERIFY(readout->text().isEmpty());
    }

    void upAndDownStepThroughTheIterations() {
        GrafikWindow window(seam_);
        window.SetRun(test::RunOf(history_), {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.SelectRow(0);
        QTableView* table = Table(window);
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(window.Working().Title(), QString("Iteracija 2"));
        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(window.Working().Title(), QString("Iteracija 3"));
        QTest::keyClick(table, Qt::Key_Up);
        // Two steps up from row 2 end at row 0, which is iteration 1 again.
        QTest::keyClick(table, Qt::Key_Up);
        QCOMPARE(window.Working().Title(), QString("Iteracija 1"));
    }

    // The gradient's arrow is drawn where the plot's mapping puts it.
    void plotShowsTheGradientOfTheChosenPoint() {
        GrafikWindow window(seam_);
        window.SetRun(test::RunOf(history_), {});
        window.SelectRow(0);
        auto* plot = window.findChild<HistoryPlot*>("HistoryPlot");
        const int w = 800;
        const int h = 520;
        // ViewFor gets the same size as Render, or the mapping would not fit the image. Neither
        // needs the window on screen.
        const geometry::PlotView view = plot->ViewFor(w, h);
        const QImage image = plot->Render(w, h);
        const HistoryRow& start = history_.rows.front();
        const geometry::Point point{start.x, start.y};
        const auto plainTip =
            geometry::GradientArrowTip(view.toPixels, point, {start.gradX, start.gradY}, 40.0);
        // The tip is optional, so it is checked before it is used.
        QVERIFY(plainTip);
        const std::optional<QPointF> tip = ToQt(*plainTip);
        // The start (2, 1) lies at the plot's edge; a point 20 pixels along the arrow is inside.
        const QPointF origin = ToQt(view.toPixels.Map(point));
        // Half of the 40 pixel arrow, so away from both the point's mark and the tip.
        const QPointF along = origin + (*tip - origin) / 2.0;
        if (ToQt(view.area).contains(along)) {
            QVERIFY(ColourNear(image, along, style::kGradientArrow, 2));
        }
        // The gradient (4, 4) points up and to the right on the screen.
        QVERIFY(tip->x() > origin.x());
        // Screen y grows downwards, so an arrow that points up has the smaller y at its tip.
        QVERIFY(tip->y() < origin.y());
        // Row -1 takes the selection away, and the arrow's colour must be gone from the same
        // place.
        window.SelectRow(-1);
        QVERIFY(!ColourNear(plot->Render(w, h), along, style::kGradientArrow, 2));
    }

    void wholeProcedureWindow() {
        GrafikWindow window(seam_);
        window.SetRun(test::RunOf(history_, EndingReason::Converged, WorkedExampleTask(history_)),
                      {});
        window.findChild<QPushButton*>("CijeliPostupakButton")->click();
        ProcedureWindow* procedure = window.Procedure();
        QVERIFY(procedure);
        QVERIFY(procedure->isVisible());
        QCOMPARE(procedure->windowTitle(), QString("Cijeli postupak"));
        for (long k = 1; k <= IterationCount(history_); ++k) {
            // The colon keeps 1 from being found in 10, and the line ends show that the heading
            // stands on a line of its own.
            QVERIFY(procedure->Text().contains(QString("\nIteracija %1:\n").arg(k)));
        }
        // Resizable: no fixed size.
        QVERIFY(procedure->minimumSize() != procedure->maximumSize());
        // The search text has to be set first; FindNext then tells whether it was found.
        procedure->SetSearchText("Iteracija 3:");
        QVERIFY(procedure->FindNext());
    }

    void exportsAChosenRangeAsText() {
        GrafikWindow window(seam_);
        window.SetRun(test::RunOf(history_, EndingReason::Converged, WorkedExampleTask(history_)),
                      {});
        QTemporaryDir dir;
        // Both answers must be in place before the click, which runs the range dialog, the file
        // question and the export before it returns.
        seam_.onExec = RangeAnswer(2, 3);
        seam_.saveAnswer = dir.filePath("postupak.txt");
        window.findChild<QPushButton*>("IzveziPostupakButton")->click();
        const QByteArray text = ReadAll(dir.filePath("postupak.txt"));
        // The heading with the task is written even when the range does not begin at iteration 1.
        QVERIFY(text.startsWith("Gradijentna metoda sa ogranicenjima: cijeli postupak\n"
                                "Funkcija cilja (min): F(X,Y)=X^2+2Y^2\n"));
        QVERIFY(!text.contains("Iteracija 1:"));
        QVERIFY(text.contains("\nIteracija 2:\n"));
        QVERIFY(text.contains("\nIteracija 3:\n"));
        QVERIFY(!text.contains("Iteracija 4:"));
        // The closing line gives the count of the whole run, not the two iterations exported.
        QVERIFY(text.endsWith("Izvrseno je ukupno: " +
                              QByteArray::number(static_cast<qlonglong>(IterationCount(history_))) +
                              " iteracija.\n"));
        QVERIFY(seam_.errors.isEmpty());
    }

    void exportsAPdfWithItsTextLayer() {
        // The text can be read back only with this tool, so a machine without it skips the test
        // instead of failing.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        GrafikWindow window(seam_);
        window.SetRun(test::RunOf(history_, EndingReason::Converged, WorkedExampleTask(history_)),
                      {});
        QTemporaryDir dir;
        seam_.onExec = RangeAnswer(1, static_cast<int>(IterationCount(history_)));
        seam_.saveAnswer = dir.filePath("postupak"); // the suffix .pdf is added
        window.findChild<QPushButton*>("IzveziPostupakButton")->click();
        const QString pdf = dir.filePath("postupak.pdf");
        QVERIFY(ReadAll(pdf).startsWith("%PDF-"));
        QProcess pdftotext;
        // The "-" sends the text to standard output, where it is read below.
        pdftotext.start("pdftotext", {pdf, "-"});
        // Waits at most 30 seconds; it is also false when the program could not start.
        QVERIFY(pdftotext.waitForFinished(30000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        // Found only if the PDF holds real text and not a picture of it.
        QVERIFY(text.contains("X=2.00000+4.00000h"));
        QVERIFY(text.contains("Iteracija 4:"));
        // The table of the iterations, with its titles.
        QVERIFY(text.contains("narusena"));
    }

    void cancelledRangeWritesNothing() {
        GrafikWindow window(seam_);
        window.SetRun(test::RunOf(history_), {});
        seam_.onExec = [](QDialog&) { return static_cast<int>(QDialog::Rejected); };
        // Earlier tests have already asked this seam for file names, so the count before the click
        // is what to compare with.
        const int asked = seam_.saveCaptions.size();
        window.findChild<QPushButton*>("IzveziPostupakButton")->click();
        // Rejecting the range ends the export before a file name is asked for.
        QCOMPARE(seam_.saveCaptions.size(), asked);
    }

    void unwritableExportShowsTheErrorBox() {
        GrafikWindow window(seam_);
        window.SetRun(test::RunOf(history_), {});
        // The range is accepted, so the export gets as far as the file and fails there.
        seam_.onExec = RangeAnswer(1, 1);
        seam_.saveAnswer = "/nonexistent-dir/postupak.txt";
        // Counted first, so the test sees exactly one new error whatever the shared seam already
        // holds.
        const int errors = seam_.errors.size();
        window.findChild<QPushButton*>("IzveziPostupakButton")->click();
        QCOMPARE(seam_.errors.size(), errors + 1);
        QVERIFY(seam_.errors.last().contains("/nonexistent-dir/postupak.txt"));
    }

  private:
    IterationHistory history_;
    RecordingSeam seam_;
};

QTEST_MAIN(TestGrafikWorking)
#include "test_grafik_working.moc"
