// The exports of a run as the run is, not as the window is being looked at: the picture
// without the selection, the PDF with the true optimum and an aligned table, and the
// procedure written block by block with a way to stop it.
#include "analysis/explain/ending_explanation.hpp"
#include "analysis/procedure/iteration_working.hpp"
#include "app/grafik/grafik_window.hpp"
#include "app/procedure/procedure_document.hpp"
#include "app/procedure/procedure_export.hpp"
#include "app/procedure/procedure_export_job.hpp"
#include "app/procedure/procedure_window.hpp"
#include "recording_seam.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

using namespace gradijent;

QByteArray ReadAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text layer of a PDF with its columns kept, as a reader sees the page.
QString PdfLayoutText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", path, "-"});
    pdftotext.waitForFinished(30000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

struct SolvedTask {
    gradijent::Run run;
    EndingReport ending;
};

// Max -X^2+Y under X+Y<=0.5 from (0.5, 0) with K = 0, stopped after `iterations`: a
// penalty appended in every iteration, so the lines of the working grow long.
gradijent::Run LongRun(long iterations) {
    SolveOptions options;
    options.maxIterations = iterations;
    return Solve(test::TaskWith("-X^2+Y", {"X+Y<=0.5"}, "0.5", "0", "0", "0", true), options);
}

long PdfInfoPages(const QString& path) {
    QProcess pdfinfo;
    pdfinfo.start("pdfinfo", {path});
    pdfinfo.waitForFinished(30000);
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    return pages.hasMatch() ? pages.captured(1).toLong() : -1;
}

SolvedTask SolvedWorkedExample() {
    SolvedTask solved{Solve(test::WorkedExample("0.0001")), {}};
    solved.ending = ReportEnding(solved.run);
    return solved;
}

} // namespace

class TestProcedureExport : public QObject {
    Q_OBJECT
  private slots:
    void tableAlignsNumbersOnThePoint_data() {
        QTest::addColumn<QStringList>("cells"); // a header and rows of two cells
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("points in one column")
            << QStringList{"k", "X", "0", "2.00000", "12", "-0.33333", "3", "100.5"}
            << QStringList{" k          X", " 0    2.00000", "12   -0.33333", " 3  100.5"};
        QTest::newRow("texts stay left, numbers right")
            << QStringList{"narusena", "n", "1,2", "7", "", "12"}
            << QStringList{"narusena   n", "1,2        7", "          12"};
    }
    void tableAlignsNumbersOnThePoint() {
        QFETCH(QStringList, cells);
        QFETCH(QStringList, lines);
        TextTable table;
        for (int i = 0; i < cells.size(); i += 2)
            table.push_back({cells[i].toStdString(), cells[i + 1].toStdString()});
        QStringList aligned;
        for (const std::string& line : AlignedTableLines(table))
            aligned << QString::fromStdString(line);
        QCOMPARE(aligned, lines);
    }

    // A selected row rings its point and draws its move in the window; the saved picture
    // is the same with and without it.
    void savedPictureHasNoSelection() {
        test::RecordingSeam seam;
        const SolvedTask solved = SolvedWorkedExample();
        GrafikWindow window(seam);
        window.resize(900, 700);
        window.SetRun(solved.run, solved.ending);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTemporaryDir dir;
        const auto save = [&](const QString& name) {
            seam.saveAnswer = dir.filePath(name);
            window.findChild<QPushButton*>("SnimiSlikuButton")->click();
            return ReadAll(dir.filePath(name));
        };
        const QByteArray plain = save("a.png");
        window.SelectRow(1);
        QCOMPARE(window.SelectedRow(), 1);
        const QByteArray selected = save("b.png");
        QVERIFY(!plain.isEmpty());
        QCOMPARE(selected, plain);
        QCOMPARE(window.SelectedRow(), 1);
    }

    // The PDF of the run: the true optimum's line under the plot, the table's header on
    // one line, its X column aligned on the point, and the working to the result.
    void pdfCarriesTheOptimumAndAnAlignedTable() {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        test::RecordingSeam seam;
        const SolvedTask solved = SolvedWorkedExample();
        QVERIFY(!solved.ending.referenceLine.empty());
        GrafikWindow window(seam);
        window.SetRun(solved.run, solved.ending);
        QTemporaryDir dir;
        seam.onExec = [](QDialog&) { return static_cast<int>(QDialog::Accepted); };
        seam.saveAnswer = dir.filePath("postupak.pdf");
        window.findChild<QPushButton*>("IzveziPostupakButton")->click();
        QVERIFY(seam.errors.isEmpty());
        // A few pages: written without a question.
        QVERIFY(seam.questions.isEmpty());
        const QString text = PdfLayoutText(dir.filePath("postupak.pdf"));
        QVERIFY(text.contains(
            QString::fromStdString(solved.ending.referenceLine).simplified().left(30)));
        const QStringList lines = text.split('\n');
        const auto header = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
            return line.contains("dx") && line.contains("narusena");
        });
        QVERIFY(header != lines.end());
        QVERIFY2(header->contains("clanova funkcije"), qPrintable(*header));
        // The first rows: k, then X with its point in one place.
        QList<int> points;
        for (auto row = header + 1; row != lines.end() && points.size() < 4; ++row) {
            const QStringList cells = row->simplified().split(' ');
            if (cells.size() < 3)
                break;
            const int x = row->indexOf(cells[1]);
            points << row->indexOf('.', x);
        }
        QCOMPARE(points.size(), 4);
        QVERIFY2(std::all_of(points.begin(), points.end(), [&](int p) { return p == points[0]; }),
                 qPrintable(text.left(2000)));
        QVERIFY(text.contains("Izvrseno je ukupno:"));
    }

    // "Prekini" during an export: no file is left, and a file that was there stays.
    void stoppedExportLeavesWhatWasThere_data() {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("text") << false;
        QTest::newRow("PDF") << true;
    }
    void stoppedExportLeavesWhatWasThere() {
        QFETCH(bool, pdf);
        const gradijent::Run run = Solve(test::WorkedExample("0.0001"));
        const auto history = std::make_shared<const IterationHistory>(run.history);
        const ProcedureDocument document(ProcedureTaskOf(run), history, 1,
                                         IterationCount(*history));
        QTemporaryDir dir;
        const QString path = dir.filePath(pdf ? "p.pdf" : "p.txt");
        const auto write = [&](const ExportProgress& progress) {
            return pdf ? WriteProcedurePdf(path, document, {}, progress)
                       : WriteProcedureText(path, document, progress);
        };
        QList<int> told;
        const auto stopAtTwo = [&told, &document](int written, int blocks) {
            told << written;
            return !(written == 2 && blocks == document.BlockCount());
        };
        QCOMPARE(write(stopAtTwo), ExportResult::Stopped);
        QCOMPARE(told, (QList<int>{0, 1, 2}));
        QVERIFY(!QFile::exists(path));

        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("staro");
        old.close();
        QCOMPARE(write([](int, int) { return false; }), ExportResult::Stopped);
        QCOMPARE(ReadAll(path), QByteArray("staro"));

        QCOMPARE(write({}), ExportResult::Written);
        if (!pdf) {
            QCOMPARE(ReadAll(path), ProcedureTextBytes(document.AllLines()));
        } else {
            QVERIFY(ReadAll(path).startsWith("%PDF-"));
        }
    }

    // A line longer than kPdfLineChars is printed up to there, with the count of the
    // characters left out in the noun's form for that count.
    void pdfLineNotesWhatIsLeftOut_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("note"); // "" for a line printed whole
        QTest::newRow("at the limit") << 4000 << "";
        QTest::newRow("one more") << 4001 << " ... (jos 1 znak)";
        QTest::newRow("three more") << 4003 << " ... (jos 3 znaka)";
        QTest::newRow("twelve more") << 4012 << " ... (jos 12 znakova)";
        QTest::newRow("twenty-one more") << 4021 << " ... (jos 21 znak)";
        QTest::newRow("many more") << 10004 << " ... (jos 6004 znaka)";
    }
    void pdfLineNotesWhatIsLeftOut() {
        QFETCH(int, length);
        QFETCH(QString, note);
        QCOMPARE(kPdfLineChars, std::size_t{4000});
        std::string line;
        for (int i = 0; static_cast<int>(line.size()) < length; ++i)
            line += std::to_string(i % 10);
        const std::string printed = PdfLine(line);
        if (note.isEmpty()) {
            QCOMPARE(printed, line);
        } else {
            QCOMPARE(QString::fromStdString(printed),
                     QString::fromStdString(line.substr(0, 4000)) + note);
        }
    }

    // The PDF prints a long line cut with its note; the text export of the same procedure
    // keeps it whole.
    void longLineCutInThePdfWholeInTheText() {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        std::string longLine = "F(h)=";
        while (longLine.size() < 10000)
            longLine += "+1.00000h";
        longLine += "KRAJ";
        const ProcedureDocument document(std::vector<std::string>{"Naslov", longLine, "Dalje"});
        QTemporaryDir dir;
        QCOMPARE(WriteProcedurePdf(dir.filePath("p.pdf"), document, {}), ExportResult::Written);
        const QString printed =
            PdfLayoutText(dir.filePath("p.pdf")).remove(QRegularExpression("\\s"));
        const QString left = QString::number(longLine.size() - 4000);
        QVERIFY2(printed.contains(QString::fromStdString(longLine.substr(0, 4000)) + "...(jos" +
                                  left + "znakova)Dalje"),
                 qPrintable(printed.right(300)));
        QVERIFY(!printed.contains("KRAJ"));
        QCOMPARE(WriteProcedureText(dir.filePath("p.txt"), document), ExportResult::Written);
        QCOMPARE(ReadAll(dir.filePath("p.txt")),
                 QByteArray("Naslov\n") + QByteArray::fromStdString(longLine) + "\nDalje\n");
    }

    // For a range of no more blocks than the estimate lays out, the estimate is the count of
    // pages written, as the PDF's reader counts them too.
    void pageEstimateOfAShortRangeIsExact() {
        if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
            QSKIP("pdfinfo (poppler-utils) is not installed");
        const gradijent::Run run = LongRun(400);
        const auto history = std::make_shared<const IterationHistory>(run.history);
        const ProcedureDocument document(ProcedureTaskOf(run), history, 395, 400);
        QImage plot(900, 600, QImage::Format_RGB32);
        plot.fill(Qt::white);
        const PdfExtras extras{plot, {"Rjesenje"}, {{"k", "X"}, {"0", "0.50000"}, {"1", "0.25"}}};
        const long estimated = EstimatePdfPages(document, extras);
        QTemporaryDir dir;
        long written = 0;
        QCOMPARE(WriteProcedurePdf(dir.filePath("p.pdf"), document, extras, {}, &written),
                 ExportResult::Written);
        QVERIFY2(written > 2, qPrintable(QString::number(written)));
        QCOMPARE(estimated, written);
        QCOMPARE(PdfInfoPages(dir.filePath("p.pdf")), written);
    }

    // A PDF of more than kPdfPagesToAsk pages is announced with its estimated pages: declined,
    // nothing is written; agreed, it is written with about as many pages.
    void largePdfIsAnnouncedFirst() {
        test::RecordingSeam seam;
        const gradijent::Run run = LongRun(400);
        GrafikWindow window(seam);
        window.SetRun(run, {});
        QTemporaryDir dir;
        const QString path = dir.filePath("postupak.pdf");
        seam.onExec = [](QDialog&) { return static_cast<int>(QDialog::Accepted); }; // 1..400
        seam.saveAnswer = path;
        seam.answer = false;
        window.findChild<QPushButton*>("IzveziPostupakButton")->click();
        QCOMPARE(seam.questions.size(), 1);
        const QRegularExpressionMatch asked =
            QRegularExpression("^Izvoz ce imati oko (\\d+) stranica\\. Nastaviti\\?$")
                .match(seam.questions.front());
        QVERIFY2(asked.hasMatch(), qPrintable(seam.questions.front()));
        const long pages = asked.captured(1).toLong();
        QVERIFY(pages > kPdfPagesToAsk);
        QVERIFY(!QFile::exists(path));
        QVERIFY(seam.errors.isEmpty());

        if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
            QSKIP("pdfinfo (poppler-utils) is not installed");
        seam.answer = true;
        window.findChild<QPushButton*>("IzveziPostupakButton")->click();
        QCOMPARE(seam.questions.size(), 2);
        QCOMPARE(seam.questions.back(), seam.questions.front());
        QVERIFY(seam.errors.isEmpty());
        // Eight blocks stand for the rest; the pages written are within a tenth of the estimate.
        const long written = PdfInfoPages(path);
        QVERIFY2(std::abs(written - pages) * 10 <= written,
                 qPrintable(QString("%1 written, %2 estimated").arg(written).arg(pages)));
    }

    // "Prekini" in the export's progress box stops the job: no file is left.
    void exportStoppedInItsBox() {
        test::RecordingSeam seam;
        const gradijent::Run run = LongRun(400);
        const auto history = std::make_shared<const IterationHistory>(run.history);
        QWidget over;
        QTemporaryDir dir;
        const QString path = dir.filePath("p.txt");
        bool pressed = false;
        // Fires in the job's wait, long before 400 penalised blocks are written.
        QTimer::singleShot(0, &over, [&over, &pressed] {
            if (auto* box = over.findChild<QProgressDialog*>("ExportProgress")) {
                box->findChild<QPushButton*>()->click(); // "Prekini"
                pressed = true;
            }
        });
        QCOMPARE(ExportProcedure(seam, &over, path,
                                 ProcedureDocument(ProcedureTaskOf(run), history, 1, 400), {}),
                 ExportResult::Stopped);
        QVERIFY(pressed);
        QVERIFY(!QFile::exists(path));
        QVERIFY(seam.questions.isEmpty());
    }

    // "Kopiraj sve" of a text beyond the clipboard asks whether to save it as a text file:
    // agreed, the whole procedure is written; declined, no file is asked for.
    void tooLongCopyOffersTheTextFile_data() {
        QTest::addColumn<bool>("agree");
        QTest::newRow("agreed") << true;
        QTest::newRow("declined") << false;
    }
    void tooLongCopyOffersTheTextFile() {
        QFETCH(bool, agree);
        test::RecordingSeam seam;
        const gradijent::Run run = LongRun(40);
        GrafikWindow window(seam);
        window.SetRun(run, {});
        window.CijeliPostupakClick();
        ProcedureWindow* procedure = window.Procedure();
        QVERIFY(procedure);
        procedure->SetClipboardLimit(1000);
        QTemporaryDir dir;
        seam.saveAnswer = dir.filePath("postupak"); // the suffix .txt is added
        seam.answer = agree;
        QSignalSpy ended(procedure, &ProcedureWindow::CopyEnded);
        procedure->CopyAll();
        QVERIFY(ended.wait(60000));
        QCOMPARE(seam.questions.size(), 1);
        QVERIFY2(seam.questions.front().contains("tekstualnu datoteku"),
                 qPrintable(seam.questions.front()));
        QCOMPARE(seam.saveSuggested.size(), agree ? 1 : 0);
        if (agree) {
            QCOMPARE(seam.saveSuggested.front(), QString("postupak.txt"));
            QCOMPARE(ReadAll(dir.filePath("postupak.txt")),
                     ProcedureTextBytes(ProcedureLines(ProcedureTaskOf(run), run.history, 1, 40)));
        }
        QVERIFY(seam.errors.isEmpty());
    }
};

QTEST_MAIN(TestProcedureExport)
#include "test_procedure_export.moc"
