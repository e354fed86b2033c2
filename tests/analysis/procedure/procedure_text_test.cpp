/*
 * Checks the text of a whole procedure: a header describing the task, the working of the chosen
 * iterations, then the result. A run of the worked example is split into a ProcedureTask and its
 * history, and ProcedureLines joins the two again for a range of iterations. The tests compare the
 * parts with fixed texts and with WorkingLines, and check how a range is cut to the iterations
 * that exist.
 */
#include "analysis/procedure/procedure_text.hpp"

#include "analysis/procedure/iteration_working.hpp"
#include "solver/solution_log.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace gradijent {
namespace {

struct Procedure {
    ProcedureTask task;
    IterationHistory history;
};

// Both halves come from one run; a task paired with another run's history would yield a header and
// result that do not belong to the working.
Procedure SolvedWorkedExample(const std::string& accuracy) {
    const auto run = Solve(test::WorkedExample(accuracy));
    Procedure p;
    p.history = run.history;
    p.task = ProcedureTaskOf(run);
    return p;
}

// rfind with position 0 can match only at the start of a line, so the word further along does not
// count.
long CountOf(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

TEST(ProcedureText, TaskWorkingAndResult) {
    const Procedure p = SolvedWorkedExample("10");
    const std::vector<std::string> lines = ProcedureLines(p.task, p.history, 1, 1);
    const std::vector<std::string> head(lines.begin(), lines.begin() + 8);
    EXPECT_EQ(head, (std::vector<std::string>{
                        "Gradijentna metoda sa ogranicenjima: cijeli postupak",
                        "Funkcija cilja (min): F(X,Y)=X^2+2Y^2",
                        "Ogranicenja:",
                        "  X+Y<=10",
                        "Pocetna tacka: X0=2 ; Y0=1",
                        "Tacnost: 10",
                        "Konstanta kazne: 1",
                        kRuleLine,
                    }));
    const std::vector<std::string> working =
        WorkingLines(WorkingOfIteration(p.history, 1), p.history);
    // The header fills indices 0 to 7, so the iteration's block must begin at index 8.
    EXPECT_TRUE(std::equal(working.begin(), working.end(), lines.begin() + 8));
    const std::vector<std::string> tail(lines.end() - 2, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Rjesenje zadatka je: (X,Y)=0.66667 ; -0.33333",
                                              "Izvrseno je ukupno: 1 iteracija."}));
}

struct RangeRow {
    long first;
    long last;
    long blocks;
};

class ProcedureRange : public ::testing::TestWithParam<RangeRow> {};

// With the accuracy 0.01 the worked example runs four iterations; a range is
// cut to them.
TEST_P(ProcedureRange, HoldsTheIterationsOfTheRangeThatTheRunReached) {
    const Procedure p = SolvedWorkedExample("0.01");
    ASSERT_EQ(IterationCount(p.history), 4);
    const std::vector<std::string> lines =
        ProcedureLines(p.task, p.history, GetParam().first, GetParam().last);
    EXPECT_EQ(CountOf(lines, "Iteracija "), GetParam().blocks);
    if (GetParam().blocks > 0) {
        // A range starting at 0 begins at iteration 1. The colon in the prefix below keeps
        // iteration 1 from matching 10 or 11.
        const long first = std::max(GetParam().first, 1L);
        EXPECT_EQ(CountOf(lines, "Iteracija " + std::to_string(first) + ":"), 1);
    }
}

// With four iterations, 3 to 99 leaves 3 and 4, 5 to 9 leaves none, and 0 to 1 leaves only the
// first.
INSTANTIATE_TEST_SUITE_P(Rows, ProcedureRange,
                         ::testing::Values(RangeRow{1, 4, 4}, RangeRow{2, 3, 2}, RangeRow{3, 99, 2},
                                           RangeRow{5, 9, 0}, RangeRow{0, 1, 1}));

} // namespace
} // namespace gradijent
