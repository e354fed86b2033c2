#pragma once

#include "poly/term_arrays.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace gradijent {

// One point of a run: the start (k = 0) or the point reached by iteration k.
// The gradient, the step and the term count belong to the move that left the
// point; the last point of a run has none.
struct HistoryRow {
    long k = 0;
    float x = 0.0f;
    float y = 0.0f;
    float value = 0.0f;  // FValue at the start, FNext after each move
    float change = 0.0f; // |F(k) - F(k-1)|; 0 at the start
    float gradX = 0.0f;
    float gradY = 0.0f;
    float step = 0.0f;               // signed, as the line polynomial gave it
    bool left = false;               // the run moved on from this point
    std::uint8_t violated = 0;       // bit k-1 set when constraint k is violated here
    std::int32_t objectiveTerms = 0; // terms of the objective the step was computed on
    std::size_t objectiveLength = 0; // its characters: a prefix of objectiveWithPenalties
};

// The whole run as plain data; memory grows linearly with the iterations.
struct IterationHistory {
    std::string objectiveText; // the objective as read by the intake, without penalties
    std::array<std::string, 4> constraintTexts{kAbsent, kAbsent, kAbsent,
                                               kAbsent}; // each g (g <= 0), or "N"
    // The objective with every penalty the run appended; the objective of any
    // iteration is a prefix of it, so no text per iteration is kept.
    std::string objectiveWithPenalties;
    std::string accuracyText; // the accuracy as typed, for the wording of the stopping test
    float accuracy = 0.0f;
    bool maximize = false;
    std::vector<HistoryRow> rows;
};

// g at (x, y), read from its text alone; none when a number leaves the range of Single.
std::optional<float> ConstraintValueAt(const std::string& g, float x, float y);

// The largest max(0, g) over the constraints at the last point of the run; 0 when
// every constraint holds there (or the run has no point).
float LargestViolation(const IterationHistory& history);

// Whether the run appended a penalty term: a point that violated a constraint was left.
bool PenaltiesUsed(const IterationHistory& history);

// The line under the plot about the last point: the largest violation, or that
// every constraint holds.
std::string ViolationSummary(const IterationHistory& history);

// The objective as it stood at the row: the user's F with the penalties appended up to
// the move that left the row. A history without the penalised text gives the objective.
std::string_view ObjectiveAtRow(const IterationHistory& history, std::size_t row);

// "1 3" for constraints 1 and 3; "" for none.
std::string ViolatedText(std::uint8_t violated);

enum class HistoryColumn { K, X, Y, F, Change, GradX, GradY, Step, Violated, Terms };
constexpr int kHistoryColumnCount = 10;

// The titles of the table's columns, which are also the header of the CSV export.
const std::array<std::string, kHistoryColumnCount>& HistoryColumnTitles();

// One cell of the table and of the CSV export: numbers as the log writes them, no
// change at the start, no gradient or step at the point where the run ended.
std::string HistoryCellText(const HistoryRow& row, HistoryColumn column);

// How a table of cells is spelled as text.
struct TableDialect {
    char separator;
    char decimalPoint;
    const char* lineEnd;
};
// Commas and decimal points, as programs read CSV.
inline constexpr TableDialect kCommaCsv{',', '.', "\n"};
// Semicolons, decimal commas and CR LF, which spreadsheets with Bosnian or Croatian
// settings split into columns of numbers.
inline constexpr TableDialect kSemicolonCsv{';', ',', "\r\n"};
// Tabs, as spreadsheets take pasted rows; the numbers as the table shows them.
inline constexpr TableDialect kTabRows{'\t', '.', "\n"};

// The table as CSV: the titles, then one row per point, each cell by HistoryCellText.
void WriteHistoryCsv(const IterationHistory& history, std::ostream& out,
                     const TableDialect& dialect = kCommaCsv);

// The titles, then the given rows of the table (indices into history.rows, in the
// order given); indices past the end are skipped.
void WriteHistoryRows(const IterationHistory& history, const std::vector<std::size_t>& rows,
                      std::ostream& out, const TableDialect& dialect);

} // namespace gradijent
