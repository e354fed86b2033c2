#pragma once

#include "app/procedure/procedure_document.hpp"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace gradijent {

// The lines as a plain text file: each line followed by "\n".
QByteArray ProcedureTextBytes(const std::vector<std::string>& lines);

// A table as rows of cells, the first row its header.
using TextTable = std::vector<std::vector<std::string>>;

// The table as lines of text: each column as wide as its widest cell, numbers aligned
// on their decimal point (whole numbers on the point they would have), texts to the left.
std::vector<std::string> AlignedTableLines(const TextTable& table);

// Told the blocks written of all, before each block; false stops the export.
using ExportProgress = std::function<bool(int written, int blocks)>;

enum class ExportResult { Written, Failed, Stopped };

// The procedure as a text file, written block by block; a stopped or failed export
// leaves whatever was there before.
ExportResult WriteProcedureText(const QString& path, const ProcedureDocument& document,
                                const ExportProgress& progress = {});

// What the PDF shows besides the procedure: the plot, the lines under it (the solution
// and the true optimum), and the table of iterations; and the font of its text, taken
// where the extras are made, so that a PDF written on a worker asks no font of the system.
struct PdfExtras {
    QImage plot;
    std::vector<std::string> plotNote;
    TextTable table;
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
};

// A line of a penalised run's working, an expanded polynomial, runs to hundreds of
// thousands of characters, a hundred pages of one line: the PDF prints the first
// kPdfLineChars characters of a longer line and notes how many are left out. The text
// export keeps every line whole.
inline constexpr std::size_t kPdfLineChars = 4000;
// The line as the PDF prints it: whole, or cut with "... (jos N znakova)".
std::string PdfLine(const std::string& line);

// The pages the PDF of the document will have: the heading, the extras and the result
// laid out as the export lays them, the working from a few of its blocks spread over the
// range (every block of a short range), without drawing anything.
long EstimatePdfPages(const ProcedureDocument& document, const PdfExtras& extras);

// The procedure as a PDF report on A4 pages: the heading and the task (the lines up
// to the first rule line), the plot with its note, the table of iterations, then the
// working and the result, block by block.
// The pages written go to `pages` when it is given.
ExportResult WriteProcedurePdf(const QString& path, const ProcedureDocument& document,
                               const PdfExtras& extras, const ExportProgress& progress = {},
                               long* pages = nullptr);
// The same for lines at hand; false when the file cannot be written.
bool WriteProcedurePdf(const QString& path, const std::vector<std::string>& lines,
                       const QImage& plot, const TextTable& table);

} // namespace gradijent
