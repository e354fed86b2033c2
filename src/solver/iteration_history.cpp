/*
 * Reads a recorded run back as text and figures: the objective at a row, how far the last point
 * breaks the constraints, and the table of points as CSV or pasted rows. Constraint values are
 * computed afresh from the stored texts, while the table prints what the rows hold. Titles and
 * cells go through the same line writer, which counts columns by number, so the order of the
 * titles must follow HistoryColumn.
 */
#include "solver/iteration_history.hpp"

#include "poly/arithmetic.hpp"
#include "poly/evaluate.hpp"
#include "poly/numbers.hpp"
#include "poly/term_arrays.hpp"

#include <algorithm>

#include <limits>
#include <optional>
#include <string>

namespace gradijent {

std::string_view ObjectiveAtRow(const IterationHistory& history, std::size_t row) {
    const std::string& text = history.objectiveWithPenalties;
    if (text.empty() || row >= history.rows.size()) {
        return history.objectiveText;
    }
    // The objective only grows by appending, so each row's is a prefix of the last.
    return std::string_view(text).substr(0,
                                         std::min(history.rows[row].objectiveLength, text.size()));
}

std::string ViolatedText(std::uint8_t violated) {
    std::string text;
    for (int k = 1; k <= 4; ++k) {
        // Bit k-1 stands for constraint k: 5 is binary 101 and gives "1 3". Bits above the fourth
        // are ignored.
        if ((violated & (1U << (k - 1))) != 0) {
            if (!text.empty()) {
                text += ' ';
            }
            text += std::to_string(k);
        }
    }
    return text;
}

std::optional<float> ConstraintValueAt(const std::string& g, float x, float y) {
    try {
        return ValueOfText(g, x, y);
    } catch (const ArithmeticFault&) {
        return std::nullopt;
    }
}

float LargestViolation(const IterationHistory& history) {
    if (history.rows.empty()) {
        return 0.0f;
    }
    const HistoryRow& last = history.rows.back();
    // Starting at 0 keeps satisfied constraints, whose g is not positive, from counting: values -2
    // and 0.5 give 0.5.
    float largest = 0.0f;
    for (const std::string& g : history.constraintTexts) {
        if (g == kAbsent) {
            continue;
        }
        const std::optional<float> value = ConstraintValueAt(g, last.x, last.y);
        // beyond the range of Single: certainly not a small violation
        largest = value ? std::max(largest, *value) : std::numeric_limits<float>::max();
    }
    return largest;
}

bool PenaltiesUsed(const IterationHistory& history) {
    // A violated last point does not count by itself: the run ended there, so no move was made
    // with a penalty for it.
    return std::any_of(history.rows.begin(), history.rows.end(),
                       [](const HistoryRow& row) { return row.violated != 0 && row.left; });
}

std::string ViolationSummary(const IterationHistory& history) {
    const float largest = LargestViolation(history);
    if (largest > 0.0f) {
        return "Najvece narusenje ogranicenja: " + NumberText(largest);
    }
    return "Sva ogranicenja su ispunjena.";
}

const std::array<std::string, kHistoryColumnCount>& HistoryColumnTitles() {
    static const std::array<std::string, kHistoryColumnCount> titles{
        "k",  "X",  "Y", "F (sa kaznama)",       "|dF|",
        "dx", "dy", "h", "narusena ogranicenja", "clanova funkcije"};
    return titles;
}

std::string HistoryCellText(const HistoryRow& row, HistoryColumn column) {
    switch (column) {
    case HistoryColumn::K:
        return std::to_string(row.k);
    case HistoryColumn::X:
        return NumberText(row.x);
    case HistoryColumn::Y:
        return NumberText(row.y);
    case HistoryColumn::F:
        return NumberText(row.value);
    case HistoryColumn::Change:
        return row.k == 0 ? std::string() : NumberText(row.change);
    case HistoryColumn::GradX:
        return row.left ? NumberText(row.gradX) : std::string();
    case HistoryColumn::GradY:
        return row.left ? NumberText(row.gradY) : std::string();
    case HistoryColumn::Step:
        return row.left ? NumberText(row.step) : std::string();
    case HistoryColumn::Violated:
        return ViolatedText(row.violated);
    case HistoryColumn::Terms:
        return std::to_string(row.objectiveTerms);
    }
    // Reached only for a value outside the enum. The switch has no default, so compilers can warn
    // when a new column lacks a case.
    return {};
}

namespace {

// One line of cells; no title or cell holds a separator or a quote, so none is quoted.
template <class Cell> void WriteLine(std::ostream& out, const TableDialect& dialect, Cell&& cell) {
    for (int c = 0; c < kHistoryColumnCount; ++c) {
        if (c > 0) {
            out << dialect.separator;
        }
        std::string text = cell(c);
        // Done on the cell before it is written, so 0.5 becomes 0,5. The separator must then not
        // be a comma, or the number would split into two columns.
        if (dialect.decimalPoint != '.') {
            std::replace(text.begin(), text.end(), '.', dialect.decimalPoint);
        }
        out << text;
    }
    out << dialect.lineEnd;
}

void WriteTitles(std::ostream& out, const TableDialect& dialect) {
    WriteLine(out, dialect,
              [](int c) { return HistoryColumnTitles()[static_cast<std::size_t>(c)]; });
}

void WriteRow(std::ostream& out, const TableDialect& dialect, const HistoryRow& row) {
    WriteLine(out, dialect,
              [&row](int c) { return HistoryCellText(row, static_cast<HistoryColumn>(c)); });
}

} // namespace

void WriteHistoryCsv(const IterationHistory& history, std::ostream& out,
                     const TableDialect& dialect) {
    WriteTitles(out, dialect);
    for (const HistoryRow& row : history.rows) {
        WriteRow(out, dialect, row);
    }
}

void WriteHistoryRows(const IterationHistory& history, const std::vector<std::size_t>& rows,
                      std::ostream& out, const TableDialect& dialect) {
    WriteTitles(out, dialect);
    // An index listed twice is written twice; with no indices only the titles appear.
    for (const std::size_t index : rows) {
        if (index < history.rows.size()) {
            WriteRow(out, dialect, history.rows[index]);
        }
    }
}

} // namespace gradijent
