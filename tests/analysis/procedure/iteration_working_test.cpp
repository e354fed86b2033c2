/*
 * Checks the working of a single iteration, rebuilt from a finished run's history, both as numbers
 * and as the printed lines. The tests solve a task, pass its history and an iteration number
 * counted from 1 to WorkingOfIteration, and hand the result to WorkingLines. What comes back is
 * compared with cases worked by hand, with the run's own log and with the different ways a run can
 * end. The last tests cover text search: which lines name an iteration, and whether the task's own
 * texts could hold a searched word.
 */
#include "analysis/procedure/iteration_working.hpp"

#include "poly/numbers.hpp"
#include "solver/solution_log.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace gradijent {
namespace {

using test::TaskWith;
using test::WorkedExample;

Run Solved(const Task& task, long maxIterations = kDefaultMaxIterations) {
    SolveOptions options;
    options.maxIterations = maxIterations;
    return Solve(task, options);
}

// WorkingLines needs the same history that the working was taken from. An iteration number the run
// never reached throws std::out_of_range.
std::vector<std::string> LinesOf(const Run& run, long k) {
    return WorkingLines(WorkingOfIteration(run.history, k), run.history);
}

// Minimises X^2+2Y^2 from (2, 1), where F is 6 and the gradient is (4, 4). Along the line
// F(h)=6+32h+48h^2, so dF/dh=32+96h is zero at h=-1/3, and the move lands on (2/3, -1/3) with
// F=2/3. The change of 5.33333 is already within the accuracy 10, so one iteration ends the run.
TEST(IterationWorking, WorkedExampleFirstIteration) {
    const auto run = Solved(WorkedExample("10"));
    ASSERT_EQ(run.ending.reason, EndingReason::Converged);
    ASSERT_EQ(IterationCount(run.history), 1);
    const IterationWorking w = WorkingOfIteration(run.history, 1);
    EXPECT_EQ(NumberText(w.fromX) + " " + NumberText(w.fromY), "2.00000 1.00000");
    EXPECT_EQ(NumberText(w.fromValue), "6.00000");
    EXPECT_EQ(NumberText(w.gradX) + " " + NumberText(w.gradY), "4.00000 4.00000");
    EXPECT_EQ(w.lineX, "2.00000+4.00000h");
    EXPECT_EQ(w.lineY, "1.00000+4.00000h");
    EXPECT_EQ(w.lineText, "4.00000+16.00000h+16.00000h^2+2.00000+16.00000h+32.00000h^2");
    // These are the coefficients of the derivative, not of F(h): 16+16 gives 32, and 2*(16+32)
    // gives 96.
    EXPECT_EQ(NumberText(w.sumH) + " " + NumberText(w.sumH2), "32.00000 96.00000");
    EXPECT_EQ(NumberText(w.step), "-0.33333");
    // Compared as floats because text with five decimals would hide a difference in the last bits.
    EXPECT_EQ(w.toX, 0.6666666f);
    EXPECT_EQ(w.toY, -0.33333337f); // the log rounds it to -0.33333
    EXPECT_EQ(NumberText(w.toValue), "0.66667");
    EXPECT_EQ(NumberText(w.change), "5.33333");
    EXPECT_EQ(w.verdict, IterationVerdict::Ended);
    EXPECT_EQ(w.violated, 0);
    EXPECT_EQ(w.penaltyAppended, "");

    // The whole list is compared, so a missing, extra or reordered line fails as well as a changed
    // one.
    const std::vector<std::string> expected = {
        "Iteracija 1:",
        "Polazna tacka je:",
        "X0=2.00000 ; Y0=1.00000",
        "F(X0,Y0)=6.00000",
        "Funkcija cilja u ovoj iteraciji ima 2 clana.",
        "Vrijednost parc. izvoda (gradijenata):",
        "dx=4.00000 ; dy=4.00000",
        "Tacka na pravcu gradijenta:",
        "X=2.00000+4.00000h",
        "Y=1.00000+4.00000h",
        "Funkcija na pravcu gradijenta:",
        "F(h)=4.00000+16.00000h+16.00000h^2+2.00000+16.00000h+32.00000h^2",
        "dF/dh=32.00000+96.00000h",
        "Optimalni pomjeraj h je:",
        "Iz: dF/dh=0 --->>> h=-0.33333",
        "Pomjeraj za |h|=0.33333 suprotno od smjera gradijenta (min).",
        "Nove tacke su:",
        "X1=0.66667 ; Y1=-0.33333",
        "Nova vrijednost funkcije je:",
        "F(X1,Y1)=0.66667",
        "Nova tacka ispunjava sva ogranicenja.",
        "Ispunjen je uslov za kraj algoritma:",
        "| F(X1,Y1)-F(X0,Y0) |=5.33333<=10",
        "Kraj algoritma !",
        kRuleLine,
    };
    EXPECT_EQ(LinesOf(run, 1), expected);
}

// The lines the log itself writes for iteration 1 and the last iteration
// appear in the working with the same digits.
TEST(IterationWorking, SharesTheLogsLinesForTheFirstAndLastIteration) {
    const auto run = Solved(WorkedExample("0.01"));
    ASSERT_EQ(run.ending.reason, EndingReason::Converged);
    const long last = IterationCount(run.history);
    // With at least three iterations the first and the last are different blocks, and the first
    // one goes on while the last one ends.
    ASSERT_GE(last, 3);
    const auto contains = [](const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    const std::vector<std::string> first = LinesOf(run, 1);
    // Fixed zero-based positions in the log: a line added to or removed from the log's opening
    // part shifts them, and they must then be changed here.
    for (const int index : {12, 14, 16, 17}) { // new point, F, the test, "Algoritam se ..."
        EXPECT_TRUE(contains(first, run.log[static_cast<std::size_t>(index)]))
            << run.log[static_cast<std::size_t>(index)];
    }
    const std::vector<std::string> end = LinesOf(run, last);
    const std::size_t n = run.log.size();
    // Counted back from the end, since the log's length depends on the number of iterations; 2
    // means the last line but one.
    for (const std::size_t fromEnd : {6U, 5U, 2U}) { // "Ispunjen ...", the test, "Kraj ..."
        EXPECT_TRUE(contains(end, run.log[n - fromEnd])) << run.log[n - fromEnd];
    }
}

// The worked case of the penalty: max -X^2-Y^2+4X+6Y with X+Y<=3 and K = 10
// from (0, 0) lands on (2, 3), outside the constraint, and appends 10(X+Y-3)^2.
TEST(IterationWorking, PenaltyAppendedAfterTheMove) {
    // At (0, 0) the gradient is (4, 6), so F(h)=52h-52h^2 peaks at h=0.5 and the move reaches (2,
    // 3) with F=13. There X+Y is 5, above 3, so the one constraint is violated.
    const auto run = Solved(TaskWith("-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.01", "10", true));
    ASSERT_GE(IterationCount(run.history), 2);
    const IterationWorking first = WorkingOfIteration(run.history, 1);
    EXPECT_EQ(NumberText(first.step), "0.50000");
    EXPECT_EQ(NumberText(first.toX) + " " + NumberText(first.toY), "2.00000 3.00000");
    EXPECT_EQ(first.violated, 1);
    EXPECT_EQ(first.penaltyAppended,
              "+10.00000X^2+20.00000XY+10.00000Y^2-60.00000X-60.00000Y+90.00000");
    const std::vector<std::string> lines = LinesOf(run, 1);
    // The seven closing lines run from the violated constraint to the rule line. The penalty is
    // printed after the verdict, since it is appended only when the run goes on.
    const std::vector<std::string> tail(lines.end() - 7, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "Nova tacka narusava ogranicenja: 1",
                        "Pa je:",
                        "| F(X1,Y1)-F(X0,Y0) |=13.00000>0.01",
                        "Algoritam se nastavlja ...",
                        "Funkciji cilja je dodano:",
                        "+10.00000X^2+20.00000XY+10.00000Y^2-60.00000X-60.00000Y+90.00000",
                        kRuleLine,
                    }));
    const IterationWorking second = WorkingOfIteration(run.history, 2);
    // Four terms of the typed objective plus the six of the expanded square.
    EXPECT_EQ(second.objectiveTerms, 10);
    // Iteration 2 works on the typed text and the first penalty, 14+64=78 characters; a penalty
    // appended after iteration 2 must not count here.
    EXPECT_EQ(second.objectiveLength,
              std::string("-X^2-Y^2+4X+6Y").size() + first.penaltyAppended.size());
}

// The name becomes the suffix of the test's name, for which GoogleTest accepts only letters,
// digits and underscores.
struct EndingCase {
    const char* name;
    Task task;
    long maxIterations;
    EndingReason reason;
    std::vector<std::string> lastLines; // the end of the last iteration's working
};

class IterationEnding : public ::testing::TestWithParam<EndingCase> {};

TEST_P(IterationEnding, LastIterationSaysHowTheRunEnded) {
    const EndingCase& c = GetParam();
    const auto run = Solved(c.task, c.maxIterations);
    // Asserted before the texts, so that a run ending in another way is reported as such and not
    // as a puzzling difference in lines.
    ASSERT_EQ(run.ending.reason, c.reason);
    const std::vector<std::string> lines = LinesOf(run, IterationCount(run.history));
    // Guards the subtraction below, which would otherwise step before the start of a shorter list.
    ASSERT_GE(lines.size(), c.lastLines.size());
    const std::vector<std::string> tail(lines.end() - static_cast<long>(c.lastLines.size()),
                                        lines.end());
    EXPECT_EQ(tail, c.lastLines);
}

// In the divergence case iteration 1 goes from (0, 0) to (2, 0), where F=-4, a change of 4. The
// penalty -5(X-1)^2 turns the objective into -4X^2+Y^2+6X-5, whose X derivative there is -10. A
// step of 0.125 against it reaches X=3.25 with F=-27.75, a change of 23.75 from the recorded -4.
// As 23.75 exceeds 4, the run diverges.
INSTANTIATE_TEST_SUITE_P(
    Endings, IterationEnding,
    ::testing::Values(
        EndingCase{"StoppingRule",
                   WorkedExample("10"),
                   100000,
                   EndingReason::Converged,
                   {"Nova tacka ispunjava sva ogranicenja.", "Ispunjen je uslov za kraj algoritma:",
                    "| F(X1,Y1)-F(X0,Y0) |=5.33333<=10", "Kraj algoritma !", kRuleLine}},
        // The bound stops the run before any penalty step, so nothing is appended.
        EndingCase{"IterationBound",
                   WorkedExample("0"),
                   2,
                   EndingReason::IterationBound,
                   {"Algoritam se nastavlja ...", "Racunanje je prekinuto nakon ove iteracije.",
                    kRuleLine}},
        // A negative penalty constant turns the penalised objective concave,
        // and the change grows in iteration 2.
        EndingCase{"Divergence",
                   TaskWith("X^2+Y^2-4X", {"X<=1"}, "0", "0", "0.0001", "-5", false),
                   100000,
                   EndingReason::Diverged,
                   {"Nova tacka narusava ogranicenja: 1", "Prirastaj fc-ije RASTE:",
                    "| F(X2,Y2)-F(X1,Y1) |=23.75000>4.00000", "ZADATAK DIVERGIRA !", kRuleLine}}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

// The run has one iteration, so 0 and 2 are the nearest numbers on either side of the valid range.
// A default history has not even a start row and must still count 0.
TEST(IterationWorking, OnlyRecordedIterationsExist) {
    const auto run = Solved(WorkedExample("10"));
    EXPECT_THROW(WorkingOfIteration(run.history, 0), std::out_of_range);
    EXPECT_THROW(WorkingOfIteration(run.history, 2), std::out_of_range);
    EXPECT_EQ(IterationCount(IterationHistory{}), 0);
}

} // namespace
} // namespace gradijent

namespace gradijent {
namespace {

// The word may stand anywhere and in any case, but a space and then a digit must follow it. A bare
// word, a letter after the space or a digit joined to the word does not count.
TEST(IterationSearch, NamesAnIterationByANumberInAnyCase) {
    const struct {
        const char* text;
        bool names;
    } rows[] = {
        {"Iteracija 12", true},    {"iteracija 3336:", true}, {"ITERACIJA 5", true},
        {"x Iteracija 0 y", true}, {"Iteracija", false},      {"Iteracija x", false},
        {"teracija 1", false},     {"Iteracija12", false},    {"", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(NamesAnIteration(row.text), row.names) << row.text;
    }
}

TEST(IterationSearch, OnlyTheHeadingOfAPenalisedRunNamesItsIteration) {
    // The qualified name is needed because testing::Test has a member function called Run, which a
    // plain Run inside a TEST body would find first.
    const gradijent::Run run =
        Solved(TaskWith("-X^2+Y", {"X+Y<=0.5"}, "0.5", "0", "0", "0", true), 30);
    // A precondition of the loop: the working repeats texts of the task, such as the accuracy, so
    // a task that held the word itself could make other lines match.
    ASSERT_FALSE(TaskTextsMayHold(run.history, "iteracija"));
    for (long k = 1; k <= IterationCount(run.history); ++k) {
        const std::vector<std::string> lines = LinesOf(run, k);
        ASSERT_EQ(lines.front(), IterationHeading(k));
        for (std::size_t i = 1; i < lines.size(); ++i) {
            EXPECT_FALSE(NamesAnIteration(lines[i])) << "iteration " << k << ": " << lines[i];
        }
    }
}

// A false answer has to be certain, while true only means perhaps. Case is ignored, so y finds the
// Y of the objective, and an empty search text is held by nothing. The bytes C2 A0, a no-break
// space in UTF-8, lie beyond ASCII and give true although the word is absent.
TEST(IterationSearch, TaskTextsBeyondAsciiOrHoldingTheWordMayHoldIt) {
    IterationHistory history;
    history.objectiveWithPenalties = "X^2+Y";
    history.accuracyText = "0.1";
    EXPECT_FALSE(TaskTextsMayHold(history, "iteracija"));
    EXPECT_TRUE(TaskTextsMayHold(history, "y"));
    EXPECT_FALSE(TaskTextsMayHold(history, ""));
    history.accuracyText = "0,1\xC2\xA0";
    EXPECT_TRUE(TaskTextsMayHold(history, "iteracija"));
}

} // namespace
} // namespace gradijent
