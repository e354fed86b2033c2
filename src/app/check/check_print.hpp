#pragma once

#include "analysis/check/working_check.hpp"

#include <QColor>
#include <QString>

class QTableWidget;

namespace gradijent {

// How a checked working looks, on screen and on paper: green for right, red for
// wrong, amber for numbers consistent with an earlier mistake.
QColor VerdictColour(CellVerdict verdict);

// The working as HTML, the marked piece in red on a light red ground, then the note.
QString MarkedWorkingHtml(const MarkedWorking& working);
// The working as plain lines, the marked piece between [ and ], then the note.
QString MarkedWorkingPlain(const MarkedWorking& working);

// The marked sheet as an A4 PDF: the task, the table with its colours, the legend and
// the working of the first wrong number. False when the file cannot be written.
bool PrintCheckedSheet(const QString& path, const QString& task, const QTableWidget& table,
                       const WorkingCheck& check);

} // namespace gradijent
