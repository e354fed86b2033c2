#pragma once

#include "poly/extended.hpp"
#include "solver/iteration_history.hpp"

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace gradijent {

// The numbers a student writes per row of a hand working. Row k holds what the
// history's row k holds: the point reached by iteration k (k = 0: the start) with
// F there, and the gradient and step computed at that point for the next move.
enum class CheckColumn { X, Y, F, GradX, GradY, Step };
inline constexpr int kCheckColumnCount = 6;

// "X", "Y", "F", "dx", "dy", "h": the names in a working file and in reports.
const std::array<std::string, kCheckColumnCount>& CheckColumnNames();
inline const std::string& CheckColumnName(CheckColumn column) {
    return CheckColumnNames()[static_cast<std::size_t>(column)];
}

// One row of the sheet: the texts as the student typed them; an empty text is
// a number not given, which is not judged.
struct SheetRow {
    long k = 0;
    std::array<std::string, kCheckColumnCount> cells;

    const std::string& Cell(CheckColumn column) const {
        return cells[static_cast<std::size_t>(column)];
    }
};

struct WorkingSheet {
    std::vector<SheetRow> rows; // by increasing k, no k twice
};

// Rows a sheet may have; a longer file is refused rather than judged slowly.
inline constexpr long kMaxSheetRows = 1000;
// Rows an empty table offers at most: a hand working is a few iterations, and a run
// may have thousands of points. A loaded file may have more.
inline constexpr long kTableRows = 30;

// A number as written by hand: an optional sign, digits with one decimal point or
// comma, an optional exponent, blanks around. Anything else gives none.
std::optional<Extended> ReadStudentNumber(std::string_view text);

// Where a working file cannot be read: 1-based line and column (column 0 when the
// whole line is meant).
struct SheetError {
    long line = 0;
    long column = 0;
    std::string message;
};
std::string SheetErrorText(const SheetError& error);

struct SheetReading {
    WorkingSheet sheet;
    std::optional<SheetError> error;
};

// A working file: a header naming any of k, X, Y, F, dx, dy, h (the history CSV's
// own titles too; its other columns are skipped), then one row per line. Commas
// separate, or semicolons when the header has them, and then a decimal comma is
// read as a point. A cell may be quoted. Without a k column the rows are 0, 1, ...
SheetReading ReadWorkingSheet(std::string_view text);

// The sheet as a working file with the columns k, X, Y, F, dx, dy, h.
void WriteWorkingSheet(const WorkingSheet& sheet, std::ostream& out,
                       const TableDialect& dialect = kCommaCsv);

} // namespace gradijent
