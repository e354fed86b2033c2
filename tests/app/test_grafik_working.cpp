// The working beside the table of "Grafik i tabela iteracija": the selected row's
// iteration in words and on the plot, Up and Down through the run, "Cijeli postupak"
// and "Izvezi postupak..." through the seam.
#include "app/grafik_window.hpp"
#include "app/history_plot.hpp"
#include "app/procedure_window.hpp"
#include "app/working_pane.hpp"
#include "plot/plot_style.hpp"
#include "real_history.hpp"
#include "recording_seam.hpp"
#include "solver/iteration_working.hpp"

#include <QFile>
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
    // The count comes from the same history that the windows get, so the result field agrees with
    // the run whatever number of iterations the solver took.
    const std::string n = std::to_string(IterationCount(history));
    return {"X^2+2Y^2", {"X+Y<=10"}, "2", "1", "0.0001", "1", false, "(X,Y)=...", n};
}

// The table is found by its object name and belongs to the window, so the pointer must not outlive
// the window it came from.
QTableView* Table(GrafikWindow& window) {
    return window.findChild<QTableView*>("HistoryTable");
}

// A file that cannot be opened reads as empty. A missing export therefore fails the startsWith and
// contains checks, but it would satisfy a check that some text is absent, so each test also needs
// a check for text that is there.
QByteArray ReadAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Some pixel within radius of p has the colour.
bool ColourNear(const QImage& image, QPointF p, const QColor& colour, int radius) {
    // Rounding down gives the pixel that holds the point on both sides of zero: -0.5 belongs to
    // pixel -1, while a bare cast would make it 0.
    const QPoint c(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
    // The search covers a square, not a circle: radius 2 looks at 5 by 5 pixels, which leaves room
    // for rounding and smoothed edges.
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint q = c + QPoint(dx, dy);
            // The bounds are tested first because a pixel outside the image has no valid colour.
            // QColor::rgb() has the alpha 0xff, so the pixel's alpha is forced to the same value
            // and only red, green and blue decide.
            if (image.rect().contains(q) && (image.pixel(q) | 0xff000000U) == colour.rgb()) {
                return true;
            }
        }
    }
    return false;
}

// Answers the range dialog with first..last and accepts it.
std::function<int(QDialog&)> RangeAnswer(int first, int last) {
    // The bounds are captured by value because the function is stored in the seam and called after
    // RangeAnswer has returned. The spin boxes are set before the accepting code goes back, so the
    // caller finds the new range in them.
    return [first, last](QDialog& dialog) {
        dialog.findChild<QSpinBox*>("ExportFrom")->setValue(first);
        dialog.findChild<QSpinBox*>("ExportTo")->setValue(last);
        return static_cast<int>(QDialog::Accepted);
    };
}

} // namespace

// The tests share one history and one seam. What the seam records adds up from test to test, so a
// test either compares with a count it took beforehand or relies on its place:
// exportsAChosenRangeAsText expects no errors at all and must stay ahead of
// unwritableExportShowsTheErrorBox, which causes one. QtTest runs the slots in the order of their
// declaration.
class TestGrafikWorking : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        history_ = history_testing::WorkedExampleHistory();
        // Four iterations are the least the tests below can work with: the data rows go up to 4
        // and the PDF must name iteration 4. When this check fails, QtTest runs none of the other
        // tests.
        QVERIFY(IterationCount(history_) >= 4);
    }

    void firstIterationIsShownOnOpening() {
        GrafikWindow window(seam_);
        window.SetHistory(history_, SolveOutcome::Ended, WorkedExampleTask(history_));
        QCOMPARE(window.Working().Title(), QString("Iteracija 1"));
        const QString text = window.Working().ShownText();
        // From (2, 1) the gradient of X^2+2Y^2 is (2X, 4Y) = (4, 4), hence X=2+4h and Y=1+4h. Then
        // dF/dh = 8(2+4h) + 16(1+4h) = 32 + 96h, which is zero at h = -1/3.
        QVERIFY(text.contains("X=2.00000+4.00000h\nY=1.00000+4.00000h\n"));
        QVERIFY(text.contains("Iz: dF/dh=0 --->>> h=-0.33333\n"));
        // Row 0 holds the start point, so the first iteration is row 1.
        QCOMPARE(Table(window)->currentIndex().row(), 1);
    }

    // Each row shows the iteration that reached its point, as WorkingLines words it,
    // and the plot picks out that iteration's move and gradient.
    void rowShowsItsIteration_data() {
        QTest::addColumn<int>("row");
        for (int row = 1; row <= 4; ++row) {
            QTest::addRow("row %d", row) << row;
        }
    }
    void rowShowsItsIteration() {
        QFETCH(int, row);
        GrafikWindow window(seam_);
        window.SetHistory(history_);
        window.ShowRow(row);
        QCOMPARE(window.Working().Title(), QString("Iteracija %1").arg(row));
        QString expected;
        // The expected text is built with the solver's own functions, so this test ties the pane
        // to their wording; the literal numbers are checked in the tests before and after it.
        for (const std::string& line : WorkingLines(WorkingOfIteration(history_, row), history_)) {
            expected += QString::fromStdString(line) + '\n';
        }
        // The loop ends every line with a newline, while the shown text has none after its last
        // line.
        expected.chop(1);
        QCOMPARE(window.Working().ShownText(), expected);

        auto* plot = window.findChild<HistoryPlot*>("HistoryPlot");
        QVERIFY(plot->Highlight());
        // Iteration k runs from rows[k-1] to rows[k], so row 2 picks out the move from rows[1] to
        // rows[2]. The gradient is the one at the point the move leaves, not at the point it
        // reaches.
        const HistoryRow& from = history_.rows[static_cast<std::size_t>(row - 1)];
        const HistoryRow& to = history_.rows[static_cast<std::size_t>(row)];
        QCOMPARE(plot->Highlight()->from, QPointF(from.x, from.y));
        QCOMPARE(*plot->Highlight()->to, QPointF(to.x, to.y));
        QCOMPARE(plot->Highlight()->gradient, QPointF(from.gradX, from.gradY));
    }

    void startRowShowsTheStartPoint() {
        GrafikWindow window(seam_);
        window.SetHistory(history_);
        window.ShowRow(0);
        QCOMPARE(window.Working().Title(), QString("Iteracija 0"));
        // F(2, 1) = 4 + 2 = 6. No move leads to the start point, so its row gives the values there
        // and names the iteration that leaves it.
        QCOMPARE(window.Working().ShownText(),
                 QString("Pocetna tacka je:\nX0=2.00000 ; Y0=1.00000\nF(X0,Y0)=6.00000\n"
                         "Vrijednost parc. izvoda (gradijenata):\ndx=4.00000 ; dy=4.00000\n"
                         "Optimalni pomjeraj h je:\nIz: dF/dh=0 --->>> h=-0.33333\n"
                         "Iteracija 1 polazi iz ove tacke."));
    }

    void upAndDownStepThroughTheIterations() {
        GrafikWindow window(seam_);
        window.SetHistory(history_);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTableView* table = Table(window);
        table->setFocus();
        // The window opens on row 1, so the two Downs reach rows 2 and 3, and the three Ups go
        // back through 2 and 1 to the start row 0.
        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(window.Working().Title(), QString("Iteracija 2"));
        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(window.Working().Title(), QString("Iteracija 3"));
        QTest::keyClick(table, Qt::Key_Up);
        QTest::keyClick(table, Qt::Key_Up);
        QTest::keyClick(table, Qt::Key_Up);
        QCOMPARE(window.Working().Title(), QString("Iteracija 0"));
    }

    // The move and the gradient's arrow are drawn where the plot's mapping puts them.
    void plotPicksOutTheMoveAndTheGradient() {
        GrafikWindow window(seam_);
        window.SetHistory(history_);
        window.ShowRow(1);
        auto* plot = window.findChild<HistoryPlot*>("HistoryPlot");
        const int w = 800;
        const int h = 520;
        // The view and both images must have the same width and height, or the mapped points would
        // not fall on the pixels that were drawn.
        const PlotView view = plot->ViewFor(w, h);
        const QImage picked = plot->Render(w, h, true);
        // The image without the highlight is the control: it shows that the colour found at the
        // middle of the move comes from the highlight and not from the curve or the path beneath.
        const QImage plain = plot->Render(w, h);
        const StepHighlight& step = *plot->Highlight();
        const QPointF middle = (view.toPixels.map(step.from) + view.toPixels.map(*step.to)) / 2.0;
        QVERIFY(ColourNear(picked, middle, style::kHighlight, 2));
        QVERIFY(!ColourNear(plain, middle, style::kHighlight, 2));
        // The tip is computed for an arrow 40 long, and the drawn arrow has to show its colour
        // within 2 pixels of that point.
        const auto tip = GradientArrowTip(view, step, 40.0);
        QVERIFY(tip);
        QVERIFY(ColourNear(picked, *tip, style::kGradientArrow, 2));
        // Iteration 1 leaves (2, 1) where the gradient is (4, 4): the arrow points up and
        // to the right on the screen, where the plane's Y grows upwards.
        const QPointF origin = view.toPixels.map(step.from);
        QVERIFY(tip->x() > origin.x());
        QVERIFY(tip->y() < origin.y());
    }

    void wholeProcedureWindow() {
        GrafikWindow window(seam_);
        window.SetHistory(history_, SolveOutcome::Ended, WorkedExampleTask(history_));
        window.findChild<QPushButton*>("CijeliPostupakButton")->click();
        ProcedureWindow* procedure = window.Procedure();
        QVERIFY(procedure);
        QVERIFY(procedure->isVisible());
        QCOMPARE(procedure->windowTitle(), QString("Cijeli postupak"));
        // The line break before and the colon after the number make the match exact, so that
        // "Iteracija 10" cannot stand in for "Iteracija 1".
        for (long k = 1; k <= IterationCount(history_); ++k) {
            QVERIFY(procedure->Text().contains(QString("\nIteracija %1:\n").arg(k)));
        }
        // Resizable: no fixed size.
        QVERIFY(procedure->minimumSize() != procedure->maximumSize());
        procedure->SetSearchText("Iteracija 3:");
        QVERIFY(procedure->FindNext());
    }

    void exportsAChosenRangeAsText() {
        GrafikWindow window(seam_);
        window.SetHistory(history_, SolveOutcome::Ended, WorkedExampleTask(history_));
        QTemporaryDir dir;
        // Both answers have to be in place before the click, because the click runs the whole
        // export and the file is read right after it.
        seam_.onExec = RangeAnswer(2, 3);
        seam_.saveAnswer = dir.filePath("postupak.txt");
        window.findChild<QPushButton*>("IzveziPostupakButton")->click();
        const QByteArray text = ReadAll(dir.filePath("postupak.txt"));
        QVERIFY(text.startsWith("Gradijentna metoda sa ogranicenjima: cijeli postupak\n"
                                "Funkcija cilja (min): F(X,Y)=X^2+2Y^2\n"));
        QVERIFY(!text.contains("Iteracija 1:"));
        QVERIFY(text.contains("\nIteracija 2:\n"));
        QVERIFY(text.contains("\nIteracija 3:\n"));
        QVERIFY(!text.contains("Iteracija 4:"));
        // The closing line gives the total of the whole run, not of the two iterations that were
        // exported.
        QVERIFY(text.endsWith("Izvrseno je ukupno: " +
                              QByteArray::number(static_cast<qlonglong>(IterationCount(history_))) +
                              " iteracija.\n"));
        QVERIFY(seam_.errors.isEmpty());
    }

    void exportsAPdfWithItsTextLayer() {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        GrafikWindow window(seam_);
        window.SetHistory(history_, SolveOutcome::Ended, WorkedExampleTask(history_));
        QTemporaryDir dir;
        seam_.onExec = RangeAnswer(1, static_cast<int>(IterationCount(history_)));
        seam_.saveAnswer = dir.filePath("postupak"); // the suffix .pdf is added
        window.findChild<QPushButton*>("IzveziPostupakButton")->click();
        const QString pdf = dir.filePath("postupak.pdf");
        QVERIFY(ReadAll(pdf).startsWith("%PDF-"));
        QProcess pdftotext;
        // The "-" makes pdftotext write to its standard output, which is read below once the
        // process has ended.
        pdftotext.start("pdftotext", {pdf, "-"});
        QVERIFY(pdftotext.waitForFinished(30000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY(text.contains("X=2.00000+4.00000h"));
        QVERIFY(text.contains("Iteracija 4:"));
        // The table of the iterations, with its titles.
        QVERIFY(text.contains("narusena"));
    }

    void cancelledRangeWritesNothing() {
        GrafikWindow window(seam_);
        window.SetHistory(history_);
        seam_.onExec = [](QDialog&) { return static_cast<int>(QDialog::Rejected); };
        // The seam still holds the captions of earlier exports, so only an unchanged count shows
        // that no file name was asked for.
        const int asked = seam_.saveCaptions.size();
        window.findChild<QPushButton*>("IzveziPostupakButton")->click();
        QCOMPARE(seam_.saveCaptions.size(), asked);
    }

    void unwritableExportShowsTheErrorBox() {
        GrafikWindow window(seam_);
        window.SetHistory(history_);
        seam_.onExec = RangeAnswer(1, 1);
        // The folder does not exist, so the file cannot be created there, and the error text must
        // carry the full path.
        seam_.saveAnswer = "/nonexistent-dir/postupak.txt";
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
