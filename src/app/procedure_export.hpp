#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <string>
#include <vector>

namespace gradijent {

// The lines as a plain text file: each line followed by "\n".
QByteArray ProcedureTextBytes(const std::vector<std::string>& lines);

// A table as rows of cells, the first row its header.
using TextTable = std::vector<std::vector<std::string>>;

// The procedure as a PDF report on A4 pages: the heading and the task (the lines up
// to the first rule line), the plot, the table of iterations, then the working and
// the result. False when the file cannot be written.
bool WriteProcedurePdf(const QString& path, const std::vector<std::string>& lines,
                       const QImage& plot, const TextTable& table);

} // namespace gradijent
