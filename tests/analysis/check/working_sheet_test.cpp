/*
 * Checks reading and writing of a student's sheet as text. ReadWorkingSheet splits the CSV into
 * rows of cells kept as written, and ReadStudentNumber turns a cell into a number later, so the
 * tests look at cell text and value separately. Round trips cover both table dialects, and
 * malformed files must come back with the place of the error.
 */
#include "analysis/check/working_sheet.hpp"

#include "solver/solve.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace gradijent {
namespace {

TEST(WorkingSheet, ReadsTheHistoryCsvInBothDialectsAlike) {
    const gradijent::Run run = Solve(Task{"X^2+2Y^2", {"X+Y<=10"}, "2", "1", "0.0001", "1", false});
    std::ostringstream comma;
    std::ostringstream semicolon;
    WriteHistoryCsv(run.history, comma, kCommaCsv);
    WriteHistoryCsv(run.history, semicolon, kSemicolonCsv);
    const SheetReading a = ReadWorkingSheet(comma.str());
    const SheetReading b = ReadWorkingSheet(semicolon.str());
    ASSERT_FALSE(a.error);
    ASSERT_FALSE(b.error);
    ASSERT_EQ(a.sheet.rows.size(), run.history.rows.size());
    ASSERT_EQ(b.sheet.rows.size(), a.sheet.rows.size());
    for (std::size_t r = 0; r < a.sheet.rows.size(); ++r) {
        EXPECT_EQ(a.sheet.rows[r].k, run.history.rows[r].k);
        EXPECT_EQ(b.sheet.rows[r].k, a.sheet.rows[r].k);
        for (int c = 0; c < kCheckColumnCount; ++c) {
            const auto column = static_cast<CheckColumn>(c);
            std::string decimalComma = a.sheet.rows[r].Cell(column);
            // The semicolon dialect writes a decimal comma and the reader leaves it in the cell,
            // so the texts differ only in that mark, while the values read from them below must be
            // equal.
            std::replace(decimalComma.begin(), decimalComma.end(), '.', ',');
            EXPECT_EQ(b.sheet.rows[r].Cell(column), decimalComma);
            EXPECT_EQ(ReadStudentNumber(b.sheet.rows[r].Cell(column)),
                      ReadStudentNumber(a.sheet.rows[r].Cell(column)));
        }
    }
}

TEST(WorkingSheet, WrittenSheetReadsBackTheSame) {
    WorkingSheet sheet;
    // In the comma dialect the comma inside this last cell must not be taken for a separator when
    // the sheet is read back.
    sheet.rows.push_back({0, {"2", "1", "6", "4", "4", "-0,33333"}});
    // The k jumps from 0 to 2, so a reader that numbered rows by position would fail here.
    sheet.rows.push_back({2, {"", "0.11111", "", "", "", ""}});
    for (const TableDialect& dialect : {kCommaCsv, kSemicolonCsv}) {
        std::ostringstream out;
        WriteWorkingSheet(sheet, out, dialect);
        const SheetReading back = ReadWorkingSheet(out.str());
        ASSERT_FALSE(back.error) << SheetErrorText(*back.error);
        ASSERT_EQ(back.sheet.rows.size(), 2U);
        EXPECT_EQ(back.sheet.rows[1].k, 2);
        EXPECT_EQ(back.sheet.rows[1].Cell(CheckColumn::X), "");
        // Compared by value, which leaves open the decimal mark the cell comes back with.
        EXPECT_EQ(*ReadStudentNumber(back.sheet.rows[0].Cell(CheckColumn::Step)),
                  *ReadStudentNumber("-0.33333"));
    }
}

TEST(WorkingSheet, ReadsHandWrittenNumbersOnly) {
    struct Row {
        const char* text;
        bool number;
    };
    // Spaces around a number and a leading plus are allowed, but the whole cell must be used up,
    // so "2,5X" is refused. "1e99" would fit a double and is refused as well, being beyond Single.
    const std::vector<Row> rows{{"0.5", true},   {"-0,5", true}, {" +2 ", true},  {"1e-3", true},
                                {".5", true},    {"", false},    {"-", false},    {"1.2.3", false},
                                {"2,5X", false}, {"1e", false},  {"1e99", false}, {"abc", false}};
    for (const Row& row : rows) {
        EXPECT_EQ(ReadStudentNumber(row.text).has_value(), row.number) << row.text;
    }
}

TEST(WorkingSheet, RefusesMalformedFilesWithLineAndColumn) {
    struct Row {
        const char* name;
        const char* text;
        long line;
        long column;
    };
    const std::vector<Row> rows{
        {"unknown column", "k,X,Z\n0,2,1\n", 1, 3},
        {"no judged column", "k\n0\n", 1, 0},
        {"column twice", "X,x\n1,2\n", 1, 2},
        {"not a number", "k,X,Y\n0,2,1\n1,0.6a,2\n", 3, 2},
        {"decimal comma unquoted in a comma file", "X,Y\n0,5,1\n", 2, 3},
        {"k not a whole number", "k,X\n1.5,2\n", 2, 1},
        {"k twice", "k,X\n1,2\n1,3\n", 3, 0},
        {"quote left open", "k,X\n0,\"2\n", 2, 0},
        {"too many cells", "X;Y\n1;2;3\n", 2, 3},
    };
    for (const Row& row : rows) {
        const SheetReading reading = ReadWorkingSheet(row.text);
        ASSERT_TRUE(reading.error) << row.name;
        EXPECT_EQ(reading.error->line, row.line) << row.name;
        EXPECT_EQ(reading.error->column, row.column) << row.name;
        EXPECT_FALSE(reading.error->message.empty()) << row.name;
    }
}

TEST(WorkingSheet, AcceptsQuotedCommasBlankLinesAndRowsWithoutK) {
    // The blank line is skipped without using up a number: with no k column the rows count from 0,
    // so ",2" becomes k=1 with an empty X.
    const SheetReading reading = ReadWorkingSheet("X,Y\r\n\"0,5\",1\r\n\r\n,2\r\n");
    ASSERT_FALSE(reading.error) << SheetErrorText(*reading.error);
    ASSERT_EQ(reading.sheet.rows.size(), 2U);
    EXPECT_EQ(reading.sheet.rows[0].Cell(CheckColumn::X), "0,5");
    EXPECT_EQ(reading.sheet.rows[1].k, 1);
    EXPECT_EQ(reading.sheet.rows[1].Cell(CheckColumn::X), "");
}

} // namespace
} // namespace gradijent
