/*
 * Reads a hand working from separated text into a WorkingSheet and writes one back out. The header
 * line settles the separator and what each cell position means; each later line that is not blank
 * becomes a row, with its cells checked as numbers but kept as text. The first problem ends the
 * reading through Refusal, which returns a position and message and an empty sheet.
 * ReadStudentNumber is the one rule for what counts as a number, both here and when the cells are
 * judged later.
 */
#include "analysis/check/working_sheet.hpp"

#include "poly/numbers.hpp"
#include "poly/term_arrays.hpp"

#include <algorithm>
#include <cctype>
#include <limits>
#include <set>

namespace gradijent {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for a negative value other than EOF, which a plain char can hold
    // for a non-ASCII byte, hence the unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// What a header cell names: a judged column, the row number, or a column of the
// history CSV that carries nothing to judge.
enum class HeaderKind { Judged, K, Skipped, Unknown };
struct HeaderCell {
    HeaderKind kind = HeaderKind::Unknown;
    CheckColumn column = CheckColumn::X;
};

HeaderCell ReadHeaderCell(std::string_view text) {
    const std::string name = Lower(Trim(text));
    if (name == "k") {
        return {HeaderKind::K};
    }
    // The history's own title for F has to be matched before the loop over the titles below, which
    // would mark that column as skipped.
    if (name == Lower(HistoryColumnTitles()[3])) {
        return {HeaderKind::Judged, CheckColumn::F};
    }
    for (int c = 0; c < kCheckColumnCount; ++c) {
        if (name == Lower(CheckColumnNames()[static_cast<std::size_t>(c)])) {
            return {HeaderKind::Judged, static_cast<CheckColumn>(c)};
        }
    }
    // Titles that name k or a judged column have returned by now, so a match here is a column with
    // nothing to judge.
    for (const std::string& title : HistoryColumnTitles()) {
        if (name == Lower(title)) {
            return {HeaderKind::Skipped};
        }
    }
    return {};
}

// The cells of one line; a quoted cell may hold the separator and doubled quotes.
// Returns false for a quote left open.
bool SplitCells(std::string_view line, char separator, std::vector<std::string>& cells) {
    cells.clear();
    std::string cell;
    bool quoted = false;
    bool cellStart = true;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Tested before the closing quote, and the extra step skips the second quote of the
            // pair: "a""b" gives a"b.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cell.push_back('"');
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell.push_back(c);
            }
        } else if (c == '"' && cellStart) {
            quoted = true;
            cellStart = false;
        } else if (c == separator) {
            cells.push_back(cell);
            cell.clear();
            cellStart = true;
        } else {
            cell.push_back(c);
            cellStart = false;
        }
    }
    // The last cell has no separator after it. An empty line therefore gives one empty cell, and a
    // line ending in a separator gives an empty last cell.
    cells.push_back(cell);
    return !quoted;
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // The <= gives an empty text one empty line, so ReadWorkingSheet can rely on lines[0]. A text
    // ending in a line break gets an empty last line, which the reader skips as blank.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool AllBlank(const std::vector<std::string>& cells) {
    return std::all_of(cells.begin(), cells.end(),
                       [](const std::string& cell) { return Trim(cell).empty(); });
}

SheetReading Refusal(long line, long column, std::string message) {
    SheetReading reading;
    // The sheet in the reading stays empty, so rows read before the fault are dropped.
    reading.error = SheetError{line, column, std::move(message)};
    return reading;
}

std::optional<long> ReadRowNumber(std::string_view text) {
    const std::string k = Trim(text);
    // Digits alone rule out a sign, and at most six of them keep std::stol within range. Leading
    // zeros are accepted: "007" is row 7.
    if (k.empty() || k.size() > 6 || !std::all_of(k.begin(), k.end(), IsDigitChar)) {
        return std::nullopt;
    }
    const long value = std::stol(k);
    return value < kMaxSheetRows ? std::optional<long>(value) : std::nullopt;
}

} // namespace

const std::array<std::string, kCheckColumnCount>& CheckColumnNames() {
    static const std::array<std::string, kCheckColumnCount> names{"X", "Y", "F", "dx", "dy", "h"};
    return names;
}

std::optional<Extended> ReadStudentNumber(std::string_view text) {
    // Works on a copy so that a decimal comma can be replaced in place: "-0,5" becomes "-0.5"
    // before ReadNumber sees it.
    std::string number = Trim(text);
    std::size_t i = 0;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    bool point = false;
    for (; i < number.size(); ++i) {
        if (IsDigitChar(number[i])) {
            // Counted separately from the point, so a sign or a point alone is refused below,
            // while ",5" and "5," pass.
            ++digits;
        } else if ((number[i] == '.' || number[i] == ',') && !point) {
            point = true;
            number[i] = '.';
        } else {
            // A second point or comma stops here too, so "1,234.5" is left with unread text and
            // gives none instead of being taken as a grouped number.
            break;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) {
            ++i;
        }
        const std::size_t exponentStart = i;
        while (i < number.size() && IsDigitChar(number[i])) {
            ++i;
        }
        // An exponent needs at least one digit, so "1e" and "1e-" are no numbers.
        if (i == exponentStart) {
            return std::nullopt;
        }
    }
    // Leftover text, such as a unit or a blank between digits, makes the whole cell unreadable; no
    // leading part is used.
    if (i != number.size()) {
        return std::nullopt;
    }
    const Extended value = ReadNumber(number);
    // The method stores every number as a Single, so a larger one is no number of it.
    if (IsInf(value) || AbsExt(value) > Extended(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return value;
}

std::string SheetErrorText(const SheetError& error) {
    std::string text = "Red " + std::to_string(error.line);
    if (error.column > 0) {
        text += ", kolona " + std::to_string(error.column);
    }
    return text + ": " + error.message;
}

SheetReading ReadWorkingSheet(std::string_view text) {
    const std::vector<std::string_view> lines = Lines(text);
    // The header alone decides for the whole file. In a file separated by commas an unquoted 0,5
    // splits into two cells, so decimal commas there need quotes; after a header such as k;X the
    // row 1;0,5 reads as intended.
    const char separator = lines[0].find(';') != std::string_view::npos ? ';' : ',';
    std::vector<std::string> cells;
    if (!SplitCells(lines[0], separator, cells)) {
        return Refusal(1, 0, "navodnik nije zatvoren.");
    }
    std::vector<HeaderCell> header;
    std::set<int> seen;
    bool anyJudged = false;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const HeaderCell cell = ReadHeaderCell(cells[c]);
        const long column = static_cast<long>(c) + 1;
        if (cell.kind == HeaderKind::Unknown) {
            return Refusal(1, column, "nepoznata kolona '" + Trim(cells[c]) + "'.");
        }
        // The judged columns use keys 0 to 5, so -1 is free for k. Skipped cells must stay out of
        // the set: they carry the default column X and would clash with a real X. F under its
        // short name and again under its history title counts as a repeat.
        const int key = cell.kind == HeaderKind::K ? -1 : static_cast<int>(cell.column);
        if (cell.kind != HeaderKind::Skipped && !seen.insert(key).second) {
            return Refusal(1, column, "kolona '" + Trim(cells[c]) + "' se ponavlja.");
        }
        anyJudged = anyJudged || cell.kind == HeaderKind::Judged;
        header.push_back(cell);
    }
    if (!anyJudged) {
        return Refusal(1, 0, "zaglavlje ne imenuje nijednu od kolona X, Y, F, dx, dy, h.");
    }
    const bool numbered = seen.contains(-1);

    SheetReading reading;
    std::set<long> rowNumbers;
    for (std::size_t l = 1; l < lines.size(); ++l) {
        const long line = static_cast<long>(l) + 1;
        if (!SplitCells(lines[l], separator, cells)) {
            return Refusal(line, 0, "navodnik nije zatvoren.");
        }
        // A line with nothing but separators is blank too. Blank lines do not use up a row number,
        // yet they still count in the line numbers of messages.
        if (AllBlank(cells)) {
            continue;
        }
        // A shorter line is accepted and its remaining cells stay empty. Refusing a longer one
        // keeps header[c] below in range; even an empty extra cell from a trailing separator is
        // refused.
        if (cells.size() > header.size()) {
            return Refusal(line, static_cast<long>(header.size()) + 1,
                           "red ima vise celija nego zaglavlje.");
        }
        SheetRow row;
        // The position among the rows read so far, replaced below when the line has a k cell.
        row.k = static_cast<long>(reading.sheet.rows.size());
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const long column = static_cast<long>(c) + 1;
            const std::string cell = Trim(cells[c]);
            if (header[c].kind == HeaderKind::K) {
                const std::optional<long> k = ReadRowNumber(cell);
                if (!k) {
                    return Refusal(line, column,
                                   "k mora biti cijeli broj od 0 do " +
                                       std::to_string(kMaxSheetRows - 1) + ".");
                }
                row.k = *k;
            } else if (header[c].kind == HeaderKind::Judged && !cell.empty()) {
                if (!ReadStudentNumber(cell)) {
                    return Refusal(line, column, "'" + cell + "' nije broj.");
                }
                // Stored by what the header names and not by position, so the file's columns may
                // come in any order. The text is kept so that reports can show the number as the
                // student wrote it.
                row.cells[static_cast<std::size_t>(header[c].column)] = cell;
            }
        }
        // Matters for rows numbered by position, where the 1001st would get k=1000; a typed k that
        // large was already refused by ReadRowNumber.
        if (row.k >= kMaxSheetRows) {
            return Refusal(line, 0, "previse redova.");
        }
        // Repeats can come just from typed numbers. Refusing them keeps one row per k, which the
        // sheet promises to its readers.
        if (!rowNumbers.insert(row.k).second) {
            return Refusal(line, 0, "red k=" + std::to_string(row.k) + " se ponavlja.");
        }
        reading.sheet.rows.push_back(std::move(row));
    }
    // Typed row numbers may come in any order, while CheckWorking depends on increasing k to find
    // the earliest error. No k occurs twice, so the order is fully determined.
    if (numbered) {
        std::sort(reading.sheet.rows.begin(), reading.sheet.rows.end(),
                  [](const SheetRow& a, const SheetRow& b) { return a.k < b.k; });
    }
    return reading;
}

void WriteWorkingSheet(const WorkingSheet& sheet, std::ostream& out, const TableDialect& dialect) {
    out << 'k';
    for (const std::string& name : CheckColumnNames()) {
        out << dialect.separator << name;
    }
    out << dialect.lineEnd;
    for (const SheetRow& row : sheet.rows) {
        out << row.k;
        for (const std::string& cell : row.cells) {
            std::string text = Trim(cell);
            // Changes the other decimal mark into the dialect's: with a decimal comma "0.5" is
            // written as "0,5". This is done on a copy, so the sheet keeps the typed text. Cells
            // are written without quotes, so the separator and the decimal mark must differ if the
            // file is to be read back.
            std::replace(text.begin(), text.end(), dialect.decimalPoint == '.' ? ',' : '.',
                         dialect.decimalPoint);
            out << dialect.separator << text;
        }
        out << dialect.lineEnd;
    }
}

} // namespace gradijent
