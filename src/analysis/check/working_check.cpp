/*
 * Judges the numbers a student wrote against two references: the history of the exact run, and a
 * chain recomputed from the student's own earlier numbers. CheckWorking builds that chain once,
 * then goes through the sheet row by row and gives each readable cell a verdict; the first wrong
 * one also gets an explained working. NumbersAgree decides both comparisons, so the exact and the
 * chain number are held to the same tolerance. CellCheckLine and MarkedWorkingText then turn the
 * results into plain text lines.
 */
#include "analysis/check/working_check.hpp"

#include "analysis/check/error_place.hpp"
#include "analysis/check/working_chain.hpp"
#include "poly/numbers.hpp"

#include <algorithm>
#include <cmath>

namespace gradijent {

namespace {

// The log writes -0.00000 for a small negative number; on paper that is 0.
std::string FiveDecimals(float value) {
    std::string text = NumberText(value);
    if (text == "-0.00000") {
        text.erase(0, 1);
    }
    return text;
}

// The exact run's number of a cell; a row past the run's end, or the gradient
// and step of the point where the run ended, has none.
std::optional<float> ExactNumber(const IterationHistory& history, long k, CheckColumn column) {
    // Tested before the cast below, where a negative k would turn into a huge index.
    if (k < 0 || k >= static_cast<long>(history.rows.size())) {
        return std::nullopt;
    }
    const HistoryRow& row = history.rows[static_cast<std::size_t>(k)];
    switch (column) {
    case CheckColumn::X:
        return row.x;
    case CheckColumn::Y:
        return row.y;
    case CheckColumn::F:
        return row.value;
    case CheckColumn::GradX:
        return row.left ? std::optional<float>(row.gradX) : std::nullopt;
    case CheckColumn::GradY:
        return row.left ? std::optional<float>(row.gradY) : std::nullopt;
    case CheckColumn::Step:
        return row.left ? std::optional<float>(row.step) : std::nullopt;
    }
    // The switch has no default, so this is reached just for a value outside the enumerators.
    return std::nullopt;
}

} // namespace

const char* VerdictName(CellVerdict verdict) {
    switch (verdict) {
    case CellVerdict::Right:
        return "right";
    case CellVerdict::Wrong:
        return "wrong";
    case CellVerdict::Consistent:
        return "consistent";
    }
    return "";
}

const char* VerdictWord(CellVerdict verdict) {
    switch (verdict) {
    case CellVerdict::Right:
        return "tacno";
    case CellVerdict::Wrong:
        return "pogresno";
    case CellVerdict::Consistent:
        return "dosljedno";
    }
    return "";
}

std::optional<double> ReadTolerance(std::string_view text) {
    const std::optional<Extended> value = ReadStudentNumber(text);
    // Zero passes, and NumbersAgree then compares printed texts, because its distance test needs a
    // tolerance above 0.
    if (!value || SignBit(*value)) {
        return std::nullopt;
    }
    return static_cast<double>(*value);
}

bool NumbersAgree(double given, float value, const CheckOptions& options) {
    if (options.tolerance > 0.0) {
        return std::fabs(given - static_cast<double>(value)) <= options.tolerance;
    }
    // Both sides are rounded to Single and printed the same way, so a given 0.66667 agrees with a
    // stored 0.6666667. Comparing the floats themselves would reject a correct number written to
    // five decimals.
    return FiveDecimals(static_cast<float>(given)) == FiveDecimals(value);
}

WorkingCheck CheckWorking(const Run& run, const WorkingSheet& sheet, const CheckOptions& options) {
    const IterationHistory& history = run.history;
    WorkingCheck check;
    // Stays -1 for a sheet without rows, which makes chainRows 0 and the chain empty.
    long lastRow = -1;
    for (const SheetRow& row : sheet.rows) {
        lastRow = std::max(lastRow, row.k);
    }
    // One row past the run's end is enough to show where a number there comes from.
    const long chainRows = std::min(lastRow + 1, static_cast<long>(history.rows.size()) + 1);
    // With a last row k=9 and a history of 4 rows, chainRows is min(10, 5) = 5, so the chain
    // covers k=0 to 4. Rows 5 to 9 are still judged below, but without an own number.
    const std::vector<ChainRow> chain = OwnChain(run, sheet, chainRows);

    for (const SheetRow& row : sheet.rows) {
        for (int c = 0; c < kCheckColumnCount; ++c) {
            const auto column = static_cast<CheckColumn>(c);
            const std::optional<Extended> given = ReadStudentNumber(row.Cell(column));
            // An empty cell leaves no CellCheck, so it counts neither for nor against the student
            // in the grade.
            if (!given) {
                continue;
            }
            const double number = static_cast<double>(*given);
            CellCheck cell;
            cell.k = row.k;
            cell.column = column;
            cell.given = Trim(row.Cell(column));
            cell.expected = ExactNumber(history, row.k, column);
            if (row.k < static_cast<long>(chain.size())) {
                const ChainRow& own = chain[static_cast<std::size_t>(row.k)];
                cell.own = own.Own(column);
                // The fault is kept just when the chain has no number here, so that the report can
                // say why the method stops.
                if (!cell.own) {
                    cell.ownFault = own.fault;
                }
            }
            // The exact number is tried first, so one that matches both references is right, not
            // consistent. Consistent needs an exact number as well: a value in a row past the
            // run's end is wrong even if it follows from the student's own numbers.
            if (cell.expected && NumbersAgree(number, *cell.expected, options)) {
                cell.verdict = CellVerdict::Right;
            } else if (cell.expected && cell.own && NumbersAgree(number, *cell.own, options)) {
                cell.verdict = CellVerdict::Consistent;
            } else {
                cell.verdict = CellVerdict::Wrong;
            }
            // Sheet rows come by increasing k and columns in enum order, so the first wrong cell
            // met is the earliest one. A consistent cell sets no firstError, which is why
            // AllAccepted still holds for it. This has to run before the push_back below, which
            // moves the cell away.
            if (cell.verdict == CellVerdict::Wrong && !check.firstError) {
                check.firstError =
                    FirstError{cell.k, cell.column, ErrorWorking(run, chain, cell, options)};
            }
            check.cells.push_back(std::move(cell));
        }
    }
    return check;
}

std::string CellCheckLine(const CellCheck& cell) {
    std::string line = "k=" + std::to_string(cell.k) + " " + CheckColumnName(cell.column) + "=" +
                       cell.given + ": " + VerdictWord(cell.verdict);
    if (cell.verdict == CellVerdict::Right) {
        return line;
    }
    if (!cell.expected) {
        return line + ", metoda nema ovaj broj";
    }
    line += ", tacno je " + NumberText(*cell.expected);
    // The two numbers are compared as printed, since a difference beyond the fifth decimal would
    // show the student the same number twice.
    if (cell.own && FiveDecimals(*cell.own) != FiveDecimals(*cell.expected)) {
        line += ", iz tvojih brojeva " + NumberText(*cell.own);
    } else if (!cell.own && !cell.ownFault.empty()) {
        line += ", iz tvojih brojeva metoda ne moze dalje: " + cell.ownFault;
    }
    return line;
}

std::vector<std::string> MarkedWorkingText(const MarkedWorking& working) {
    std::vector<std::string> text;
    for (std::size_t i = 0; i < working.lines.size(); ++i) {
        text.push_back(working.lines[i]);
        // The carets line up when the text is shown in a fixed-width font and without a prefix:
        // begin 4 and length 3 give four spaces and "^^^". A length of 0 adds no caret line.
        if (i == working.line && working.length > 0) {
            text.push_back(std::string(working.begin, ' ') + std::string(working.length, '^'));
        }
    }
    if (!working.note.empty()) {
        text.push_back(working.note);
    }
    return text;
}

} // namespace gradijent
