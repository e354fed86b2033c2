// The exports of a run as the run is, not as the window is being looked at: the picture
// without the selection, the PDF with the true optimum and an aligned table, and the
// procedure written block by block with a way to stop it.
#include "analysis/explain/ending_explanation.hpp"
#include "analysis/procedure/iteration_working.hpp"
#include "app/grafik/grafik_window.hpp"
#include "app/procedure/procedure_document.hpp"
#include "app/procedure/procedure_export.hpp"
#include "recording_seam.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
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
        window.SetHistory(solved.run.history, solved.run.ending.reason, ProcedureTaskOf(solved.run),
                          solved.ending);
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
        window.SetHistory(solved.run.history, solved.run.ending.reason, ProcedureTaskOf(solved.run),
                          solved.ending);
        QTemporaryDir dir;
        seam.onExec = [](QDialog&) { return static_cast<int>(QDialog::Accepted); };
        seam.saveAnswer = dir.filePath("postupak.pdf");
        window.findChild<QPushButton*>("IzveziPostupakButton")->click();
        QVERIFY(seam.errors.isEmpty());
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
};

QTEST_MAIN(TestProcedureExport)
#include "test_procedure_export.moc"
