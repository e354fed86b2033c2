/*
 * Runs whole tasks through the solver and compares the log, result texts, messages and ending with
 * exact expected values. The log is checked by position: a start block of 15 lines, a continuation
 * of 4, then either a closing block or a single line that says why the run stopped. Most tests
 * vary the accuracy, bounds or direction of one worked example, so the same numbers recur.
 * Inserting or removing a log line shifts the indices used throughout.
 */
#include "solver/solve.hpp"

#include "solver/solution_log.hpp"
#include "task_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gradijent {
namespace {

using test::TaskWith;
using test::WorkedExample;
using Lines = std::vector<std::string>;

// Worked numbers for F = X^2+2Y^2 at (2,1): the gradient is (4,4) and dF/dh = 32+96h, so h = -1/3.
// The new point is (2-4/3, 1-4/3) and F falls from 6 to 4/9+2/9 = 2/3. In the log, h stands at
// index 8, the new point at 12 and the new value at 14.
const Lines kStartBlock = {
    kRuleLine,
    "Iteracija 0:",
    "Pocetna tacka je:",
    "X0=2 ; Y0=1",
    "F(X0,Y0)=6.00000",
    "Vrijednost parc. izvoda (gradijenata):",
    "dx=4.00000 ; dy=4.00000",
    "Optimalni pomjeraj h je:",
    "Iz: dF/dh=0 --->>> h=-0.33333",
    kRuleLine,
    "Iteracija 1",
    "Nove tacke su:",
    "X1=0.66667 ; Y1=-0.33333",
    "Nova vrijednost funkcije je:",
    "F(X1,Y1)=0.66667",
};

// The first list is taken by value, so appending to it leaves the shared start block unchanged.
Lines Concat(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The change 6-0.66667 = 5.33333 is within the accuracy of 10, so the closing block of 6 lines
// follows the start block directly, 21 lines in all.
TEST(Solve, WorkedExampleEndsInTheFirstIteration) {
    const auto run = Solve(WorkedExample());
    EXPECT_EQ(run.ending.reason, EndingReason::Converged);
    const Lines expected = Concat(kStartBlock, {
                                                   "Ispunjen je uslov za kraj algoritma:",
                                                   "| F(X1,Y1)-F(X0,Y0) |=5.33333<=10",
                                                   "Rjesenje je:",
                                                   "X=0.66667 ; Y=-0.33333",
                                                   "Kraj algoritma !",
                                                   kRuleLine,
                                               });
    EXPECT_EQ(run.log, expected);
    EXPECT_EQ(run.log.size(), 21U);
    EXPECT_EQ(run.solution, "(X,Y)=0.66667 ; -0.33333");
    EXPECT_EQ(run.iterations, "1");
    EXPECT_TRUE(run.messages.empty());
    EXPECT_FALSE(run.fault.has_value());
}

// With accuracy 1 the change 5.33333 is too large and the 4 continuation lines are written. The
// final iteration then begins at index 19 and takes 7 lines, which gives 26.
TEST(Solve, WorkedExampleWithAccuracyOneGoesOn) {
    const auto run = Solve(WorkedExample("1"));
    EXPECT_EQ(run.ending.reason, EndingReason::Converged);
    const Lines continuation = {"Pa je:", "| F(X1,Y1)-F(X0,Y0) |=5.33333>1",
                                "Algoritam se nastavlja ...", kRuleLine};
    ASSERT_GE(run.log.size(), 19U);
    EXPECT_EQ(Lines(run.log.begin(), run.log.begin() + 19), Concat(kStartBlock, continuation));
    // The change of iteration 2 is below 1, so it is the last one; no filler lines.
    EXPECT_EQ(run.log[19], "Iteracija 2 (zadnja iteracija)");
    EXPECT_EQ(run.log[20], "Ispunjen je uslov za kraj algoritma:");
    // rfind with position 0 tests for a prefix, and the result 0 means a match. The number in the
    // middle is left open; the next check covers the end of the line.
    EXPECT_EQ(run.log[21].rfind("| F(X2,Y2)-F(X1,Y1) |=", 0), 0U);
    EXPECT_EQ(run.log[21].substr(run.log[21].size() - 3), "<=1");
    EXPECT_EQ(run.log.size(), 26U);
    EXPECT_EQ(run.iterations, "2");
    const std::string& solution = run.log[23]; // X=a ; Y=b
    const std::size_t separator = solution.find(" ; Y=");
    ASSERT_EQ(solution.rfind("X=", 0), 0U);
    ASSERT_NE(separator, std::string::npos);
    // Rebuilds the result text from the log line: 2 characters skip "X=" and 5 skip " ; Y=". The
    // two assertions above make these offsets valid.
    EXPECT_EQ(run.solution, "(X,Y)=" + solution.substr(2, separator - 2) + " ; " +
                                solution.substr(separator + 5));
}

// Iterations between the first and the last are not logged one by one. Three filler lines and a
// rule stand for them however many there are, so the log has 30 lines for any count from 3 up.
TEST(Solve, ManyIterationsWriteFillerLinesAndTheLastOne) {
    const auto run = Solve(WorkedExample("0.01"));
    EXPECT_EQ(run.ending.reason, EndingReason::Converged);
    const std::string k = run.iterations;
    ASSERT_GE(std::stoi(k), 3);
    ASSERT_EQ(run.log.size(), 19U + 4U + 7U);
    EXPECT_EQ(Lines(run.log.begin() + 19, run.log.begin() + 23),
              (Lines{kFillerLine, kFillerLine, kFillerLine, kRuleLine}));
    EXPECT_EQ(run.log[23], "Iteracija " + k + " (zadnja iteracija)");
    const std::string previous = std::to_string(std::stoi(k) - 1);
    // The final block starts at 23, so its difference line is at 25, and it must name the last
    // iteration and the one before it.
    EXPECT_EQ(run.log[25].rfind(
                  "| F(X" + k + ",Y" + k + ")-F(X" + previous + ",Y" + previous + ") |=", 0),
              0U);
    EXPECT_EQ(run.log.back(), kRuleLine);
}

TEST(Solve, MaximisingAConvexObjectiveDivergesInIterationTwo) {
    const auto run = Solve(TaskWith("X^2+Y^2", {"X<=100"}, "1", "1", "0.001", "1", true));
    EXPECT_EQ(run.ending.reason, EndingReason::Diverged);
    EXPECT_EQ(run.messages,
              Lines{"Sa ovim parametrima zadatak DIVERGIRA jer\rprirastaj fc-ije RASTE!"});
    EXPECT_EQ(run.solution, "Zadatak DIVERGIRA !");
    EXPECT_EQ(run.iterations, "2");
    // The diverging iteration gets no block of its own: the 19 lines of the first iteration are
    // followed by the closing line.
    ASSERT_EQ(run.log.size(), 20U);
    EXPECT_EQ(run.log[8], "Iz: dF/dh=0 --->>> h=-0.50000");
    EXPECT_EQ(run.log[12], "X1=2.00000 ; Y1=2.00000");
    EXPECT_EQ(run.log[14], "F(X1,Y1)=8.00000");
    EXPECT_EQ(run.log[16], "| F(X1,Y1)-F(X0,Y0) |=6.00000>0.001");
    EXPECT_EQ(run.log[18], kRuleLine);
    EXPECT_EQ(run.log[19], "ZADATAK DIVERGIRA !");
}

// Three iterations run, yet the log has no filler lines: the closing line follows the first
// iteration's 19 lines.
TEST(Solve, TheIterationBoundStopsTheSolve) {
    SolveOptions options;
    options.maxIterations = 3;
    const auto run = Solve(WorkedExample("0"), options);
    EXPECT_EQ(run.ending.reason, EndingReason::IterationBound);
    EXPECT_EQ(run.messages,
              Lines{"Algoritam je prekinut nakon 3 iteracija\rjer uslov za kraj nije ispunjen."});
    EXPECT_EQ(run.solution, "Algoritam prekinut !");
    EXPECT_EQ(run.iterations, "3");
    EXPECT_EQ(run.log.size(), 20U);
    EXPECT_EQ(run.log.back(), "ALGORITAM PREKINUT !");
}

// The bound is applied after the end condition has failed and been logged, so the text saying that
// the algorithm goes on still comes before the closing line.
TEST(Solve, TheBoundOfOneComesAfterTheContinuationBlock) {
    SolveOptions options;
    options.maxIterations = 1;
    const auto run = Solve(WorkedExample("1"), options);
    EXPECT_EQ(run.ending.reason, EndingReason::IterationBound);
    ASSERT_EQ(run.log.size(), 20U);
    EXPECT_EQ(run.log[17], "Algoritam se nastavlja ...");
    EXPECT_EQ(run.log[19], "ALGORITAM PREKINUT !");
    EXPECT_EQ(run.iterations, "1");
}

TEST(Solve, CancelEndsTheSolveTheSameWay) {
    SolveOptions options;
    std::vector<long> polled;
    // The recorded numbers show that the callback is asked once per iteration, from 1, and not
    // again after it has returned true. The vector is captured by reference and has to outlive the
    // solve.
    options.cancelRequested = [&polled](long iteration) {
        polled.push_back(iteration);
        return iteration == 2;
    };
    const auto run = Solve(WorkedExample("0"), options);
    EXPECT_EQ(run.ending.reason, EndingReason::Cancelled);
    EXPECT_EQ(polled, (std::vector<long>{1, 2}));
    EXPECT_EQ(run.messages, Lines{"Algoritam je prekinut na zahtjev korisnika."});
    EXPECT_EQ(run.solution, "Algoritam prekinut !");
    EXPECT_EQ(run.iterations, "2");
    EXPECT_EQ(run.log.back(), "ALGORITAM PREKINUT !");
}

struct FaultCase {
    const char* name;
    Task task;
    const char* fault;
    std::size_t logLines; // 0: the run did not start a log
};

// In the third case the gradient at (0,0) is (2,4) and F(h) = 20h-20h^2, so h = 0.5 and the step
// lands on the maximum (1,2) with F = 5. The gradient there is zero and the next step fails with
// 0/0, after 19 lines were logged. The other two fail while computing the first step.
TEST(Solve, ArithmeticFaultsEndTheCommandAndKeepWhatWasWritten) {
    FaultCase cases[] = {
        {"linear objective", TaskWith("2X+3Y", {"X<=10"}, "0", "0", "0.01", "1", true),
         "Floating point division by zero", 0},
        {"stationary start", TaskWith("X^2+Y^2", {"X<=10"}, "0", "0", "0.01", "1", false),
         "Invalid floating point operation", 0},
        {"first step lands on the maximum",
         TaskWith("2X+4Y-X^2-Y^2", {"X+Y<=10"}, "0", "0", "0.001", "1", true),
         "Invalid floating point operation", 19},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = Solve(c.task);
        EXPECT_EQ(run.ending.reason, EndingReason::ArithmeticFault);
        EXPECT_EQ(run.fault, std::optional<std::string>(c.fault));
        // The result texts are never written, so a window keeps what it showed before.
        EXPECT_FALSE(run.resultsWritten);
        EXPECT_EQ(run.solution, "");
        EXPECT_EQ(run.iterations, "");
        // A fault in the first step leaves the log uncleared as well as empty, so an earlier log
        // can be told from one that was started and kept.
        if (c.logLines == 0) {
            EXPECT_FALSE(run.logCleared);
            EXPECT_TRUE(run.log.empty());
        } else {
            EXPECT_TRUE(run.logCleared);
            ASSERT_EQ(run.log.size(), c.logLines);
            EXPECT_EQ(run.log[8], "Iz: dF/dh=0 --->>> h=0.50000");
            EXPECT_EQ(run.log[12], "X1=1.00000 ; Y1=2.00000");
            EXPECT_EQ(run.log[14], "F(X1,Y1)=5.00000");
            EXPECT_EQ(run.log[17], "Algoritam se nastavlja ...");
        }
    }
}

// The logged h is -0.33333 in both runs. Its sign does not choose the direction: the maximum adds
// a third of the gradient where the minimum subtracts it.
TEST(Solve, MaxAndMinShareTheFirstStepMagnitude) {
    const auto forMax = Solve(TaskWith("X^2+2Y^2", {"X+Y<=10"}, "2", "1", "10", "1", true));
    const auto forMin = Solve(WorkedExample());
    EXPECT_EQ(forMax.log[8], forMin.log[8]);
    // max moves along the gradient: (2,1) + (4,4)/3
    EXPECT_EQ(forMax.log[12], "X1=3.33333 ; Y1=2.33333");
}

// 2+1 equals the limit 3 exactly, so a strict comparison at the start check would refuse this
// task.
TEST(Solve, AStartPointOnTheBoundaryIsAccepted) {
    const auto run = Solve(TaskWith("X^2+2Y^2", {"X+Y<=3"}, "2", "1", "10", "1", false));
    EXPECT_EQ(run.ending.reason, EndingReason::Converged);
    EXPECT_TRUE(run.messages.empty());
}

} // namespace
} // namespace gradijent
