// "Cijeli postupak" of a long penalised run: max -X^2+Y under X+Y<=0.5 from (0.5, 0),
// accuracy 0, K = 0, which stops at the bound on terms after 3336 iterations and whose
// working is some 700 MB of text. Prints the time until the window is painted, the
// process's peak memory after each step, a search for the last iteration, and the
// exports: the whole text, and a PDF of the last hundred iterations, and "Kopiraj sve"
// (time to its first progress, and its end at the clipboard's limit). Targets: painted
// within 0.5 s, under 150 MB. Runs on the offscreen platform unless one is chosen.
#include "analysis/procedure/iteration_working.hpp"
#include "app/grafik/grafik_window.hpp"
#include "app/procedure/procedure_document.hpp"
#include "app/procedure/procedure_export.hpp"
#include "app/procedure/procedure_window.hpp"
#include "forms/modal_seam.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace {

using namespace gradijent;

// No box comes up in this run; the seam only has to exist.
class SilentSeam : public ModalSeam {
  public:
    void ShowInfo(const QString&) override {}
    void ShowError(const QString&, QWidget*) override {}
    void ShowEndingBox(bool, const QString&, const QString&) override {}
    bool Ask(const QString&, const QString&, QWidget*) override { return false; }
    int Exec(QDialog&) override { return 0; }
    QString ChooseSaveFile(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
};

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Report(const char* step, qint64 ms) {
    std::printf("%-44s %8lld ms   peak %7.1f MB\n", step, static_cast<long long>(ms),
                PeakMegabytes());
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
    Report(qPrintable(QString("solve (%1 iterations)").arg(iterations)), clock.elapsed());

    SilentSeam seam;
    clock.restart();
    GrafikWindow grafik(seam);
    grafik.SetHistory(run.history, run.ending.reason, ProcedureTaskOf(run));
    grafik.show();
    QApplication::processEvents();
    Report("Grafik shown", clock.restart());

    clock.restart();
    grafik.CijeliPostupakClick();
    ProcedureWindow* procedure = grafik.Procedure();
    procedure->repaint();
    QApplication::processEvents();
    procedure->repaint();
    Report("\"Cijeli postupak\" shown and painted", clock.elapsed());

    clock.restart();
    procedure->SetSearchText(QString("Iteracija %1:").arg(iterations));
    const bool found = procedure->FindNext();
    procedure->repaint();
    Report(found ? "search for the last iteration, painted" : "search FAILED", clock.elapsed());

    // "Kopiraj sve" as its background job: the time until its box shows a first block
    // done, and the time and peak until it ends (at the clipboard's limit, for this run).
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
    Report("\"Kopiraj sve\": first progress", firstProgress);
    Report(qPrintable("\"Kopiraj sve\": ended, " + procedure->Note()), copied);

    const auto history = std::make_shared<const IterationHistory>(run.history);
    QTemporaryDir dir;
    clock.restart();
    const ProcedureDocument whole(ProcedureTaskOf(run), history, 1, iterations);
    const QString text = dir.filePath("postupak.txt");
    const bool textWritten = WriteProcedureText(text, whole) == ExportResult::Written;
    Report(qPrintable(QString("text export, %1 MB")
                          .arg(textWritten ? QFileInfo(text).size() / 1e6 : -1.0, 0, 'f', 0)),
           clock.elapsed());
    QFile::remove(text);

    clock.restart();
    const ProcedureDocument tail(ProcedureTaskOf(run), history, iterations - 99, iterations);
    const QString pdf = dir.filePath("postupak.pdf");
    const bool pdfWritten = WriteProcedurePdf(pdf, tail, {}) == ExportResult::Written;
    Report(qPrintable(QString("PDF export of 100 iterations, %1 MB")
                          .arg(pdfWritten ? QFileInfo(pdf).size() / 1e6 : -1.0, 0, 'f', 1)),
           clock.elapsed());
    return found && textWritten && pdfWritten ? 0 : 1;
}
