/*
 * Chooses the format from the file's name, asks before a long PDF, and writes on a background job.
 * The caller is held in a local event loop until the job finishes, so the call reads as
 * synchronous while the window still answers.
 */
#include "app/procedure/procedure_export_job.hpp"

#include "app/background_job.hpp"
#include "forms/modal_seam.hpp"

#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>

namespace gradijent {

QString PdfPagesQuestion(long pages) {
    return QStringLiteral("Izvoz ce imati oko %1 stranica. Nastaviti?").arg(pages);
}

ExportResult ExportProcedure(ModalSeam& seam, QWidget* over, const QString& file,
                             const ProcedureDocument& document,
                             const std::function<PdfExtras()>& pdfExtras) {
    // Any suffix but txt, in either case, gives a PDF.
    const bool text =
        QFileInfo(file).suffix().compare(QStringLiteral("txt"), Qt::CaseInsensitive) == 0;
    PdfExtras extras;
    if (!text) {
        // The extras are made here, before the job starts, and the worker gets its own copy.
        extras = pdfExtras ? pdfExtras() : PdfExtras{};
        // A long penalised run makes thousands of pages even with its long lines cut.
        const long pages = EstimatePdfPages(document, extras);
        // Exactly 50 pages go unasked. Declining returns before any file is opened.
        if (pages > kPdfPagesToAsk &&
            !seam.Ask(QStringLiteral("Izvezi postupak"), PdfPagesQuestion(pages), over))
            return ExportResult::Stopped;
    }
    BackgroundJob job;
    QProgressDialog* progress =
        job.ShowProgress(over, QStringLiteral("Izvezi postupak"), [](long done, long total) {
            return QStringLiteral("Izvoz postupka... blok %1 od %2").arg(done).arg(total);
        });
    progress->setObjectName(QStringLiteral("ExportProgress"));
    ExportResult result = ExportResult::Failed;
    // The document is a copy: the worker computes the blocks from the run it shares.
    job.Start<ExportResult>(
        [document, extras, file, text](JobControl& control) {
            // The writers ask this before each block, so a cancel takes effect at the next block,
            // not within one.
            const ExportProgress report = [&control](int written, int blocks) {
                control.Report(written, blocks);
                return !control.Canceled();
            };
            return text ? WriteProcedureText(file, document, report)
                        : WriteProcedurePdf(file, document, extras, report);
        },
        [&result](ExportResult written) { result = written; });
    // The completion callback holds a reference to the local result, so this function must not
    // return before the job has finished.
    QEventLoop waiting;
    QObject::connect(&job, &BackgroundJob::Finished, &waiting, &QEventLoop::quit);
    waiting.exec();
    return result;
}

} // namespace gradijent
