#pragma once

#include "app/procedure/procedure_document.hpp"

#include <QByteArray>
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
// and the true optimum), and the table of iterations.
struct PdfExtras {
    QImage plot;
    std::vector<std::string> plotNote;
    TextTable table;
};

// The procedure as a PDF report on A4 pages: the heading and the task (the lines up
// to the first rule line), the plot with its note, the table of iterations, then the
// working and the result, block by block.
ExportResult WriteProcedurePdf(const QString& path, const ProcedureDocument& document,
                               const PdfExtras& extras, const ExportProgress& progress = {});
// The same for lines at hand; false when the file cannot be written.
bool WriteProcedurePdf(const QString& path, const std::vector<std::string>& lines,
                       const QImage& plot, const TextTable& table);

} // namespace gradijent
