/*
 * Turns runs of the solver into student sheets, spoils chosen cells and checks how CheckWorking
 * judges the result. Solve gives a Run, SheetOfRun passes its history through the CSV writer and
 * reader and keeps the first kRows rows, and a case's edit then changes cells in place.
 * CarryThrough can rewrite the cells after a slip from OwnChain, so that they follow from the slip
 * and count as consistent instead of wrong. The table test compares verdicts, first error and
 * marked text with the case; the other tests use hand-made input for the run's end, overflow and
 * the caret line.
 */
#include "analysis/check/working_chain.hpp"
#include "analysis/check/working_check.hpp"
#include "analysis/check/working_sheet.hpp"
#include "poly/arithmetic.hpp"
#include "poly/numbers.hpp"
#include "solver/solve.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace gradijent {
namespace {

// The worked example: min X^2+2Y^2 with X+Y<=10 from (2,1), accuracy 0.0001, K=1.
Task WorkedExample() {
    return Task{"X^2+2Y^2", {"X+Y<=10"}, "2", "1", "0.0001", "1", false};
}

// A task whose first move leaves the feasible side, so penalties are appended.
Task PenalisedTask() {
    // Without the constraint the minimum is (5, 2), where X+Y is 7 and so over 3. From (0, 0) the
    // gradient is (-10, -4), and the best step h=-0.5 leads straight to that point.
    return Task{"X^2+Y^2-10X-4Y", {"X+Y<=3"}, "0", "0", "0.01", "10", false};
}

// Students hand in a few iterations: the first rows of the run's own history CSV.
constexpr long kRows = 4;

WorkingSheet SheetOfRun(const Run& run, const TableDialect& dialect = kCommaCsv) {
    std::ostringstream csv;
    WriteHistoryCsv(run.history, csv, dialect);
    SheetReading reading = ReadWorkingSheet(csv.str());
    EXPECT_FALSE(reading.error) << SheetErrorText(*reading.error);
    // A shorter run would be padded with blank rows here, so the table test first asserts that the
    // history has more than kRows rows.
    reading.sheet.rows.resize(kRows);
    return reading.sheet;
}

// Takes k as the position in rows and does not look at the row's own k, so it fits only sheets
// where the two agree, as in those cut from the start of a history. The reference lets an edit
// write straight into the sheet.
std::string& CellOf(WorkingSheet& sheet, long k, CheckColumn column) {
    return sheet.rows[static_cast<std::size_t>(k)].cells[static_cast<std::size_t>(column)];
}

// The run's number of a cell, as its history CSV writes it.
float Exact(const Run& run, long k, CheckColumn column) {
    // Indexed by CheckColumn below, so the order must stay that of the enum: X, Y, F, the two
    // gradient parts, then the step.
    static constexpr HistoryColumn kColumns[] = {HistoryColumn::X,     HistoryColumn::Y,
                                                 HistoryColumn::F,     HistoryColumn::GradX,
                                                 HistoryColumn::GradY, HistoryColumn::Step};
    const HistoryRow& row = run.history.rows[static_cast<std::size_t>(k)];
    // Goes by the written text and not by the float in the row, so an edit starts from the number
    // the sheet shows, such as -0.33333 for a step of -1/3. The cell must hold a number, for the
    // optional is dereferenced.
    return StoreSingle(
        *ReadStudentNumber(HistoryCellText(row, kColumns[static_cast<int>(column)])));
}

// Every cell after (k, column) rewritten as a careful student would carry an earlier
// number through: what the method makes of the sheet so far, at five decimals.
void CarryThrough(const Run& run, WorkingSheet& sheet, long k, CheckColumn column) {
    for (long row = k; row < kRows; ++row) {
        for (int c = 0; c < kCheckColumnCount; ++c) {
            // In the first row the slip and the cells before it stay as they are. From (0, GradY)
            // the first cell rewritten is the step of row 0, then the whole of rows 1 to 3.
            if (row == k && c <= static_cast<int>(column)) {
                continue;
            }
            const auto col = static_cast<CheckColumn>(c);
            // Rebuilt for each cell, because the number just written changes what the method makes
            // of the next ones; one chain made before the loops would still follow the old cells.
            const std::vector<ChainRow> chain = OwnChain(run, sheet, kRows);
            const std::optional<float> own = chain[static_cast<std::size_t>(row)].Own(col);
            // A failure here leaves only this helper; the test that called it goes on with a
            // half-rewritten sheet.
            ASSERT_TRUE(own.has_value());
            CellOf(sheet, row, col) = NumberText(*own);
        }
    }
}

// One row of the table test. A null edit leaves the run's sheet untouched, and marked may be null
// only where wrong is empty, since the test calls it for each case that has a wrong number.
struct Case {
    const char* name;
    Task task;
    // Changes the run's own sheet into the student's.
    std::function<void(const Run&, WorkingSheet&)> edit;
    // At 0.0 the run's numbers as the CSV rounds them still pass, while 0.6667 in place of 0.66667
    // is already wrong, as the last case shows.
    double tolerance;
    // The wrong numbers, the first one first; every other cell is right or consistent.
    std::vector<std::pair<long, CheckColumn>> wrong;
    // Whether at least one cell is judged consistent; which cells those are is not compared.
    bool someConsistent;
    // A text the marked piece of the working holds, taken from the run.
    std::function<std::string(const Run&)> marked;
};

std::vector<Case> Cases() {
    using C = CheckColumn;
    auto wrongSignOfTerm = [](const Run& run, WorkingSheet& sheet) {
        // The derivative of 2Y^2 taken as -4Y at the start.
        CellOf(sheet, 0, C::GradY) = NumberText(-Exact(run, 0, C::GradY));
        // At (2, 1) the right dF/dY is 4Y=4, so the sheet now holds -4, and the step after it is
        // worked out from (4, -4).
        CarryThrough(run, sheet, 0, C::GradY);
    };
    return {
        {"worked example, all right", WorkedExample(), nullptr, 0.0, {}, false, nullptr},
        {"penalised task, all right", PenalisedTask(), nullptr, 0.0, {}, false, nullptr},
        {"worked example, wrong gradient carried through",
         WorkedExample(),
         wrongSignOfTerm,
         0.0,
         {{0L, C::GradY}},
         true,
         [](const Run&) { return std::string("+2Y^2"); }},
        {"penalised task, wrong gradient carried through",
         PenalisedTask(),
         [](const Run& run, WorkingSheet& sheet) {
             // At X1 the appended penalty left out of dF/dX: only 2X-10 remains.
             CellOf(sheet, 1, C::GradX) = NumberText(2.0f * Exact(run, 1, C::X) - 10.0f);
             // X, Y and F of row 1 stay the run's own. Only dF/dY and what follows are redone, so
             // the slip is the sole wrong number.
             CarryThrough(run, sheet, 1, C::GradX);
         },
         0.0,
         {{1L, C::GradX}},
         true,
         [](const Run& run) {
             // the penalty appended at X1, which the student's dF/dX left out
             const auto& rows = run.history.rows;
             return run.history.objectiveWithPenalties.substr(
                 rows[0].objectiveLength, rows[1].objectiveLength - rows[0].objectiveLength);
         }},
        {"worked example, wrong h: sign of the division",
         WorkedExample(),
         [](const Run& run, WorkingSheet& sheet) {
             CellOf(sheet, 1, C::Step) = NumberText(-Exact(run, 1, C::Step));
             // The step is the last column, so rewriting begins with X of row 2.
             CarryThrough(run, sheet, 1, C::Step);
         },
         0.0,
         {{1L, C::Step}},
         true,
         [](const Run&) { return std::string("h=-A/B"); }},
        {"penalised task, move with the gradient on a minimum",
         PenalisedTask(),
         [](const Run& run, WorkingSheet& sheet) {
             // The step on a minimum is negative, and dropping its sign turns the move round: from
             // (0, 0) with gradient (-10, -4) and h=-0.5 the run reaches (5, 2), the student (-5,
             // -2).
             const float h = std::fabs(Exact(run, 0, C::Step));
             CellOf(sheet, 1, C::X) = NumberText(Exact(run, 0, C::X) + Exact(run, 0, C::GradX) * h);
             // Y1 comes from row 0 alone and not from the wrong X1, so it is a second wrong number
             // and not a consistent one.
             CellOf(sheet, 1, C::Y) = NumberText(Exact(run, 0, C::Y) + Exact(run, 0, C::GradY) * h);
             CarryThrough(run, sheet, 1, C::Y);
         },
         0.0,
         {{1L, C::X}, {1L, C::Y}},
         true,
         [](const Run&) { return std::string("suprotno od smjera gradijenta"); }},
        {"worked example written with decimal commas",
         WorkedExample(),
         [](const Run&, WorkingSheet& sheet) {
             for (SheetRow& row : sheet.rows) {
                 for (std::string& cell : row.cells) {
                     // Done on the cells after the CSV was read, so the new commas cannot split a
                     // cell in two.
                     std::replace(cell.begin(), cell.end(), '.', ',');
                 }
             }
         },
         0.0,
         {},
         false,
         nullptr},
        {"rounding within the tolerance",
         WorkedExample(),
         [](const Run& run, WorkingSheet& sheet) {
             // The shift of 0.0004 is below the tolerance of 0.001. Nothing is carried through, so
             // the later cells are still the run's.
             CellOf(sheet, 2, C::X) = NumberText(Exact(run, 2, C::X) + 0.0004f);
         },
         0.001,
         {},
         false,
         nullptr},
        {"rounding beyond the tolerance",
         WorkedExample(),
         [](const Run& run, WorkingSheet& sheet) {
             // Twice the tolerance, so this cell is wrong; the cells after it still match the run
             // and stay right, with none consistent.
             CellOf(sheet, 2, C::X) = NumberText(Exact(run, 2, C::X) + 0.002f);
         },
         0.001,
         {{2L, C::X}},
         false,
         [](const Run&) { return std::string("X2="); }},
        {"rounding to four decimals at five",
         WorkedExample(),
         [](const Run&, WorkingSheet& sheet) { CellOf(sheet, 1, C::X) = "0.6667"; },
         0.0,
         {{1L, C::X}},
         false,
         [](const Run&) { return std::string("X1="); }},
    };
}

TEST(WorkingCheck, JudgesEveryCaseOfTheTable) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const gradijent::Run run = Solve(c.task);
        ASSERT_GT(run.history.rows.size(), static_cast<std::size_t>(kRows));
        WorkingSheet sheet = SheetOfRun(run);
        if (c.edit) {
            c.edit(run, sheet);
        }
        const WorkingCheck check = CheckWorking(run, sheet, CheckOptions{c.tolerance});
        // Four rows of six columns give 24 judged cells, or 21 when the last row kept has no
        // `left`.
        ASSERT_EQ(check.cells.size(), static_cast<std::size_t>(kRows * kCheckColumnCount) -
                                          (run.history.rows[kRows - 1].left ? 0 : 3));
        bool consistent = false;
        for (const CellCheck& cell : check.cells) {
            const bool isWrong = std::find(c.wrong.begin(), c.wrong.end(),
                                           std::pair{cell.k, cell.column}) != c.wrong.end();
            // Compared both ways: a listed cell with another verdict fails, and so does an
            // unlisted cell judged wrong.
            EXPECT_EQ(cell.verdict == CellVerdict::Wrong, isWrong) << CellCheckLine(cell);
            consistent = consistent || cell.verdict == CellVerdict::Consistent;
        }
        EXPECT_EQ(consistent, c.someConsistent);
        ASSERT_EQ(check.firstError.has_value(), !c.wrong.empty());
        if (!c.wrong.empty()) {
            EXPECT_EQ(check.firstError->k, c.wrong.front().first);
            EXPECT_EQ(check.firstError->column, c.wrong.front().second);
            const MarkedWorking& working = check.firstError->working;
            ASSERT_GT(working.length, 0U);
            const std::string piece =
                working.lines[working.line].substr(working.begin, working.length);
            // The marked piece may be longer than the expected text, which only has to occur
            // inside it.
            EXPECT_NE(piece.find(c.marked(run)), std::string::npos) << piece;
        }
    }
}

TEST(WorkingCheck, NumbersPastTheRunsEndAreWrongWithoutARightValue) {
    const gradijent::Run run = Solve(WorkedExample());
    const long last = static_cast<long>(run.history.rows.size()) - 1;
    WorkingSheet sheet;
    // The fourth cell is dF/dX, given at the run's last point; the next row gives X one iteration
    // past it. Blank cells are not judged, hence two checks in all.
    sheet.rows.push_back({last, {"", "", "", "0", "", ""}});
    sheet.rows.push_back({last + 1, {"0", "", "", "", "", ""}});
    const WorkingCheck check = CheckWorking(run, sheet);
    ASSERT_EQ(check.cells.size(), 2U);
    for (const CellCheck& cell : check.cells) {
        EXPECT_EQ(cell.verdict, CellVerdict::Wrong);
        EXPECT_FALSE(cell.expected.has_value());
    }
    ASSERT_TRUE(check.firstError.has_value());
    EXPECT_EQ(check.firstError->k, last);
    // There is no right value to show here, so the note has to carry the explanation.
    EXPECT_FALSE(check.firstError->working.note.empty());
}

// A student number that makes the method overflow on the student's own chain: the
// sheet is still judged whole, and the cells the method cannot reach from there say why.
struct OverflowCase {
    const char* name;
    Task task;
    const char* csv;
    long faultRow; // the first row whose own numbers the method cannot compute
};

TEST(WorkingCheck, AFaultOnTheStudentsOwnNumbersIsAVerdictNotACrash) {
    const Task textbook{"-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", "-10", true};
    // In each case the bad number stands one row before faultRow. In the first, X1 would be
    // 2+4*1e38, over the Single limit of about 3.4e38; in the third, 3e38 still fits but its
    // square does not, and row 0 gives no h.
    const std::vector<OverflowCase> cases = {
        {"a huge step moves the point beyond the Single range", WorkedExample(),
         "k,X,Y,F,dx,dy,h\n0,2,1,6,4,4,1e38\n1,1,1,,,,\n", 1},
        {"a typo in a coordinate overflows F and the gradient", textbook,
         "k,X,Y\n0,0,0\n1,1.2,66716667310831151\n2,1,2\n", 2},
        {"a huge gradient leaves no step to move by", WorkedExample(),
         "k,X,Y,F,dx,dy,h\n0,2,1,6,3e38,4,\n1,1,1,,,,\n", 1},
    };
    for (const OverflowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const gradijent::Run run = Solve(c.task);
        const SheetReading reading = ReadWorkingSheet(c.csv);
        ASSERT_FALSE(reading.error);
        const WorkingCheck check = CheckWorking(run, reading.sheet);
        // Every given number is judged, the last row's too.
        std::size_t given = 0;
        for (const SheetRow& row : reading.sheet.rows) {
            for (int col = 0; col < kCheckColumnCount; ++col) {
                given += ReadStudentNumber(row.Cell(static_cast<CheckColumn>(col))) ? 1 : 0;
            }
        }
        // In the first case that is six numbers in row 0 and two in row 1, so eight cells.
        ASSERT_EQ(check.cells.size(), given);
        ASSERT_TRUE(check.firstError.has_value());
        bool said = false;
        for (const CellCheck& cell : check.cells) {
            // Cells without an expected value are passed over, since they are wrong for another
            // reason: the run has no number there.
            if (cell.k >= c.faultRow && cell.verdict == CellVerdict::Wrong && cell.expected) {
                EXPECT_FALSE(cell.own.has_value());
                const std::string line = CellCheckLine(cell);
                said = said || line.find("iz tvojih brojeva metoda ne moze dalje: Floating point "
                                         "overflow") != std::string::npos;
            }
        }
        // Also fails when no cell met the condition above, so the loop cannot pass by checking
        // nothing.
        EXPECT_TRUE(said);
    }
}

TEST(WorkingCheck, MarkedTextPutsCaretsUnderTheMarkedPiece) {
    MarkedWorking working;
    working.lines = {"dx=4.00000 ; dy=4.00000", "h=-0.33333"};
    working.line = 0;
    // "dx=4.00000" takes 10 characters and " ; " three more, so "dy=4.00000" begins at 13 and is
    // 10 long.
    working.begin = 13;
    working.length = 10;
    working.note = "napomena";
    const std::vector<std::string> text = MarkedWorkingText(working);
    // Two working lines, the caret line put in right after the marked one, and the note at the
    // end.
    ASSERT_EQ(text.size(), 4U);
    EXPECT_EQ(text[1], std::string(13, ' ') + std::string(10, '^'));
    EXPECT_EQ(text[3], "napomena");
}

} // namespace
} // namespace gradijent
