#pragma once

#include "app/procedure/procedure_export.hpp"

#include <QString>

#include <functional>

class QWidget;

namespace gradijent {

class ModalSeam;

// A PDF of more pages than this is announced first, with its pages estimated.
inline constexpr long kPdfPagesToAsk = 50;

// "Izvezi postupak" once its file is chosen: the document as text (a name ending in
// ".txt") or as PDF with the extras `pdfExtras` makes. A PDF estimated at more than
// kPdfPagesToAsk pages is written only when the user agrees to the question with the
// count. The file is written block by block as a background job with progress and
// "Prekini" over `over`, which answers meanwhile; this returns when the job ended.
// Stopped when the user declined or stopped it, with nothing written.
ExportResult ExportProcedure(ModalSeam& seam, QWidget* over, const QString& file,
                             const ProcedureDocument& document,
                             const std::function<PdfExtras()>& pdfExtras);

// The question before a PDF of that many pages.
QString PdfPagesQuestion(long pages);

} // namespace gradijent
