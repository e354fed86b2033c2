// "Cijeli postupak" of a long penalised run: max -X^2+Y under X+Y<=0.5 from (0.5, 0),
// accuracy 0, K = 0, which stops at the bound on terms after 3336 iterations and whose
// working is some 700 MB of text. Prints the time until the window is painted, a search
// for the last iteration by its number (from the block index), "Kopiraj sve" (time to its
// first progress and to its end: for the whole run the text is told too long for the
// clipboard, the first 500 iterations are copied), and the exports as "Izvezi
// postupak" runs them: the whole text, and a PDF of the last hundred iterations with its
// estimated and written pages. Beside each step the process's peak memory during it (the
// peak is reset before each step where Linux allows it, else the peak so far). Targets:
// painted within 0.5 s, the search within 0.5 s, every step under 150 MB. Runs on the
// offscreen platform unless one is chosen.
#include "analysis/procedure/iteration_working.hpp"
#include "app/grafik/grafik_window.hpp"
#include "app/procedure/procedure_document.hpp"
#include "app/procedure/procedure_export_job.hpp"
#include "app/procedure/procedure_window.hpp"
#include "forms/modal_seam.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace gradijent;

// Agrees to every question and keeps the last; no other box comes up in this run.
class AgreeingSeam : public ModalSeam {
  public:
    QString question;
    void ShowInfo(const QString&) override {}
    void ShowError(const QString&, QWidget*) override {}
    void ShowEndingBox(bool, const QString&, const QString&) override {}
    bool Ask(const QString&, const QString& asked, QWidget*) override {
        question = asked;
        return true;
    }
    int Exec(QDialog&) override { return 0; }
    QString ChooseSaveFile(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
};

// The peak resident memory since the last reset (VmHWM), in MB.
double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return -1.0;
}

// Starts a new peak: Linux resets VmHWM to the present size on "5" in clear_refs.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void Report(const QString& step, qint64 ms) {
    std::printf("%-58s %8lld ms   peak %7.1f MB\n", qPrintable(step), static_cast<long long>(ms),
                PeakMegabytes());
    std::fflush(stdout);
}

// The pages of a PDF as Qt writes them: one "/Type /Page" object each.
long PdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    return bytes.count("/Type /Page\n");
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QElapsedTimer clock;

    clock.start();
    const Run run = Solve(test::TaskWith("-X^2+Y", {"X+Y<=0.5"}, "0.5", "0", "0", "0", true));
    const long iterations = IterationCount(run.history);
    Report(QString("solve (%1 iterations)").arg(iterations), clock.elapsed());

    AgreeingSeam seam;
    clock.restart();
    GrafikWindow grafik(seam);
    grafik.SetRun(run, {});
    grafik.show();
    QApplication::processEvents();
    Report("Grafik shown", clock.restart());

    ResetPeak();
    clock.restart();
    grafik.CijeliPostupakClick();
    ProcedureWindow* procedure = grafik.Procedure();
    procedure->repaint();
    QApplication::processEvents();
    procedure->repaint();
    Report("\"Cijeli postupak\" shown and painted", clock.elapsed());

    bool found = true;
    for (const QString& wanted :
         {QString("Iteracija %1").arg(iterations), QString("Iteracija %1:").arg(iterations)}) {
        ResetPeak();
        clock.restart();
        procedure->SetSearchText(wanted);
        const bool hit = procedure->FindNext() &&
                         procedure->SelectedText() == IterationHeading(iterations).c_str();
        procedure->repaint();
        found = found && hit;
        Report(hit ? QString("search \"%1\", painted").arg(wanted) : QString("search FAILED"),
               clock.elapsed());
    }

    // "Kopiraj sve" as its background job: the time until its box shows a first block
    // done (none when the text is told too long before any block), and the time and peak
    // until it ends. The whole run is far beyond the clipboard's limit; its first 500
    // iterations are copied.
    const auto history = std::make_shared<const IterationHistory>(run.history);
    const auto copyAll = [&](const QString& what) {
        ResetPeak();
        clock.restart();
        procedure->CopyAll();
        QPointer<QProgressDialog> box = procedure->findChild<QProgressDialog*>("CopyProgress");
        qint64 firstProgress = -1;
        while (procedure->Copying()) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            if (firstProgress < 0 && box && box->value() > 0)
                firstProgress = clock.elapsed();
        }
        const qint64 copied = clock.elapsed();
        if (firstProgress >= 0)
            Report("\"Kopiraj sve\" " + what + ": first progress", firstProgress);
        Report("\"Kopiraj sve\" " + what + ": ended, " + procedure->Note().left(30), copied);
    };
    copyAll(QString("of %1 iterations").arg(iterations));
    procedure->SetDocument(ProcedureDocument(ProcedureTaskOf(run), history, 1, 500));
    copyAll("of 500 iterations");
    std::printf("%58s %.1f MB copied\n", "",
                static_cast<double>(QApplication::clipboard()->text().size()) * 2 / 1e6);
    QApplication::clipboard()->clear();

    QTemporaryDir dir;
    ResetPeak();
    clock.restart();
    const QString text = dir.filePath("postupak.txt");
    const bool textWritten =
        ExportProcedure(seam, &grafik, text,
                        ProcedureDocument(ProcedureTaskOf(run), history, 1, iterations),
                        {}) == ExportResult::Written;
    Report(QString("text export (job), %1 MB")
               .arg(textWritten ? QFileInfo(text).size() / 1e6 : -1.0, 0, 'f', 0),
           clock.elapsed());
    QFile::remove(text);

    ResetPeak();
    clock.restart();
    seam.question.clear();
    const QString pdf = dir.filePath("postupak.pdf");
    const bool pdfWritten = ExportProcedure(seam, &grafik, pdf,
                                            ProcedureDocument(ProcedureTaskOf(run), history,
                                                              iterations - 99, iterations),
                                            {}) == ExportResult::Written;
    const QRegularExpressionMatch estimate = QRegularExpression("(\\d+)").match(seam.question);
    Report(QString("PDF of the last 100 iterations (job), %1 MB, %2 pages (asked: %3)")
               .arg(pdfWritten ? QFileInfo(pdf).size() / 1e6 : -1.0, 0, 'f', 1)
               .arg(PdfPages(pdf))
               .arg(estimate.hasMatch() ? estimate.captured(1) : QString("no")),
           clock.elapsed());
    return found && textWritten && pdfWritten ? 0 : 1;
}
