// The working pane, the "Cijeli postupak" window and the export of the procedure
// as text and as PDF, on real runs.
#include "analysis/procedure/iteration_working.hpp"
#include "analysis/procedure/procedure_text.hpp"
#include "app/grafik/working_pane.hpp"
#include "app/procedure/procedure_export.hpp"
#include "app/procedure/procedure_window.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using gradijent::IterationHistory;

// What the line builder needs from one solve. Inside this unnamed namespace the name hides nothing
// of the solver's, whose own run type is always written gradijent::Run here.
struct Run {
    IterationHistory history;
    gradijent::ProcedureTask task;
};

// Solves for the minimum from (2, 1); only the accuracy varies. At the start the gradient is (2*2,
// 4*1) = (4, 4), which gives the lines X=2.00000+4.00000h and Y=1.00000+4.00000h the tests look
// for. With accuracy 0.01 they expect four iterations.
Run WorkedExample(const std::string& accuracy) {
    const gradijent::Run solved =
        gradijent::Solve({"X^2+2Y^2", {"X+Y<=10"}, "2", "1", accuracy, "1", false});
    return {solved.history, gradijent::ProcedureTaskOf(solved)};
}

// Asks for iterations 1 up to the history's own count, so the lines cover the run whatever its
// accuracy.
std::vector<std::string> AllLines(const Run& run) {
    return gradijent::ProcedureLines(run.task, run.history, 1,
                                     gradijent::IterationCount(run.history));
}

// The text layer of a PDF, as a reader's search finds it.
QString PdfText(const QString& path) {
    QProcess pdftotext;
    // The "-" sends the text to standard output instead of a file beside the PDF.
    pdftotext.start("pdftotext", {path, "-"});
    // Output is read only after the process ended or 30 s passed; reading sooner could give part
    // of the text.
    pdftotext.waitForFinished(30000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// Gives 0 when the output has no "Pages:" line, also when pdfinfo could not start, so a check for
// at least one page then fails.
int PdfPages(const QString& path) {
    QProcess pdfinfo;
    pdfinfo.start("pdfinfo", {path});
    pdfinfo.waitForFinished(30000);
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

} // namespace

class TestProcedureViews : public QObject {
    Q_OBJECT
  private slots:
    void elidesOnlyLongLines_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("elided");
        QTest::newRow("short") << 57 << false;
        // The limit itself still counts as short; the next row, one character longer, is the first
        // to be cut.
        QTest::newRow("at the limit") << gradijent::kElideAbove << false;
        QTest::newRow("one more") << gradijent::kElideAbove + 1 << true;
        QTest::newRow("a penalised LineText") << 300000 << true;
    }
    void elidesOnlyLongLines() {
        QFETCH(int, length);
        QFETCH(bool, elided);
        // The ends get letters of their own, so the test can tell that a cut takes the middle and
        // keeps both ends. Every row's length must be above zero, as front() and back() need a
        // character.
        std::string line(static_cast<std::size_t>(length), '7');
        line.front() = 'A';
        line.back() = 'Z';
        const QString shown = gradijent::ElidedLine(line);
        QCOMPARE(shown.startsWith('A') && shown.endsWith('Z'), true);
        QCOMPARE(shown.contains("izostavljeno"), elided);
        if (elided) {
            // The notice must count exactly what exceeds the limit: one character over gives
            // "(izostavljeno 1 znakova)".
            const int left = length - gradijent::kElideAbove;
            QVERIFY(shown.contains(QString("(izostavljeno %1 znakova)").arg(left)));
            // The 60 leaves room for the notice, 24 characters when the count is 1.
            QVERIFY(shown.size() < gradijent::kElideAbove + 60);
        } else {
            QCOMPARE(shown.size(), length);
        }
    }

    void paneShowsEverythingOnRequest() {
        gradijent::WorkingPane pane;
        const std::string longLine = "F(h)=" + std::string(5000, '1');
        pane.ShowLines("Iteracija 3", {"Iteracija 3:", longLine});
        QVERIFY(pane.HasElidedLines());
        QVERIFY(!pane.ShownText().contains(QString::fromStdString(longLine)));
        // The switch must redraw the lines already given; ShowLines is not called again.
        pane.SetShowAll(true);
        QVERIFY(!pane.HasElidedLines());
        QCOMPARE(pane.ShownText(), "Iteracija 3:\n" + QString::fromStdString(longLine));
        QCOMPARE(pane.Title(), QString("Iteracija 3"));
    }

    void procedureWindowSearchesAndCopies() {
        const Run run = WorkedExample("0.01");
        gradijent::ProcedureWindow window;
        window.SetLines(AllLines(run));
        QCOMPARE(window.windowTitle(), QString("Cijeli postupak"));
        QVERIFY(window.windowFlags() & Qt::Window);
        QVERIFY(window.Text().contains("X=2.00000+4.00000h\n"));

        // Four iterations, four occurrences; the fifth search starts from the top again.
        window.SetSearchText("Nove tacke su:");
        QList<int> starts;
        // One search more than there are matches, to force the wrap to the top.
        for (int i = 0; i < 5; ++i) {
            QVERIFY(window.FindNext());
            QCOMPARE(window.SelectedText(), QString("Nove tacke su:"));
            starts << window.CurrentLine();
        }
        QVERIFY(starts[0] < starts[1] && starts[1] < starts[2] && starts[2] < starts[3]);
        QCOMPARE(starts[4], starts[0]);
        window.SetSearchText("Iteracija 3:");
        QVERIFY(window.FindNext());
        QCOMPARE(window.SelectedText(), QString("Iteracija 3:"));
        window.SetSearchText("Iteracija 99:");
        // With no match anywhere the search must report false, not keep wrapping.
        QVERIFY(!window.FindNext());

        // The copy is a background job: the clipboard has the text once it ended.
        QSignalSpy copied(&window, &gradijent::ProcedureWindow::CopyEnded);
        window.CopyAll();
        QVERIFY(copied.wait(60000));
        QCOMPARE(QApplication::clipboard()->text(), window.Text());
    }

    void textExportHoldsTheWholeProcedure() {
        const Run run = WorkedExample("0.01");
        const std::vector<std::string> lines = AllLines(run);
        const QByteArray bytes = gradijent::ProcedureTextBytes(lines);
        // Each line ends in a newline, the last one too, and none holds a newline within.
        QCOMPARE(bytes.count('\n'), static_cast<qsizetype>(lines.size()));
        QVERIFY(bytes.startsWith("Gradijentna metoda sa ogranicenjima: cijeli postupak\n"));
        QVERIFY(bytes.contains("\nX=2.00000+4.00000h\nY=1.00000+4.00000h\n"));
        QVERIFY(bytes.endsWith("Izvrseno je ukupno: 4 iteracija.\n"));
    }

    void pdfHasPagesAndATextLayer() {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        const Run run = WorkedExample("0.01");
        QTemporaryDir dir;
        const QString path = dir.filePath("postupak.pdf");
        QImage plot(320, 240, QImage::Format_RGB32);
        // A new QImage has undefined pixels until it is filled.
        plot.fill(Qt::white);
        const gradijent::TextTable table = {{"k", "X", "Y"}, {"0", "2.00000", "1.00000"}};
        QVERIFY(gradijent::WriteProcedurePdf(path, AllLines(run), plot, table));
        QVERIFY(PdfPages(path) >= 1);
        const QString text = PdfText(path);
        QVERIFY(text.contains("X=2.00000+4.00000h"));
        QVERIFY(text.contains("Iteracija 4:"));
        QVERIFY(text.contains("Izvrseno je ukupno: 4 iteracija."));
        QVERIFY(text.contains("2.00000"));
    }

    void pdfCutsTextsLongerThanThePageWidth() {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        QTemporaryDir dir;
        const QString path = dir.filePath("dug.pdf");
        std::string longLine;
        // 400 terms of 9 characters make 3600 without a blank, so there is no word boundary to
        // break at.
        for (int i = 0; i < 400; ++i) {
            longLine += "+1.00000h";
        }
        QVERIFY(gradijent::WriteProcedurePdf(path, {"Naslov", longLine + "KRAJ"}, QImage(), {}));
        const QString text = PdfText(path);
        QVERIFY(text.contains("KRAJ"));
        // A break may fall inside a term, so whitespace is removed before counting; exactly 400
        // means no term was lost or repeated at a cut. The removal works on a copy because it
        // edits in place.
        QCOMPARE(QString(text).remove(QRegularExpression("\\s")).count("+1.00000h"), 400);
    }

    void pdfToAnUnwritablePlaceFails() {
        // The directory does not exist, so the file cannot be created; the failure must come back
        // as false.
        QVERIFY(
            !gradijent::WriteProcedurePdf("/nonexistent-dir/postupak.pdf", {"a"}, QImage(), {}));
    }
};

// Supplies main() with the application object that the widgets and the clipboard need.
QTEST_MAIN(TestProcedureViews)
#include "test_procedure_views.moc"
