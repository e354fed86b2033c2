// Numbers beyond a Single fed through every entry that a front end calls: each returns
// its fault as a value (an ending, a row, an empty optimum), and none lets the arithmetic
// fault escape to the window, the page or the command line.
#include "analysis/explain/ending_explanation.hpp"
#include "analysis/explain/reference_optimum.hpp"
#include "analysis/procedure/iteration_working.hpp"
#include "analysis/study/penalty_study.hpp"
#include "solver/solve.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gradijent {
namespace {

struct FaultRow {
    const char* why;
    Task task;
};

// Takes the numbers as text, as a user would type them, so oversized values also pass through the
// parsing. The single constraint is wrapped into the task's list.
Task TaskOf(std::string objective, std::string constraint, std::string x0, std::string y0,
            std::string accuracy, std::string constant, bool maximize) {
    Task task;
    task.objective = std::move(objective);
    task.constraints = {std::move(constraint)};
    task.x0 = std::move(x0);
    task.y0 = std::move(y0);
    task.accuracy = std::move(accuracy);
    task.constant = std::move(constant);
    task.maximize = maximize;
    return task;
}

const FaultRow kRows[] = {
    {"a penalty that overflows after some iterations",
     TaskOf("-X^2+Y", "X+Y<=0.5", "0.5", "0", "0", "-1" + std::string(30, '0'), true)},
    {"a start point beyond a Single",
     TaskOf("X^2+2Y^2", "X+Y<=10", "1000000000000000000000000000000000000000", "1", "0.0001", "1",
            false)},
    {"a start point whose square overflows",
     TaskOf("X^2+2Y^2", "X+Y<=10", "1000000000000000000000000000000",
            "1000000000000000000000000000000", "0.0001", "1", false)},
    {"a coefficient near the largest Single",
     TaskOf("300000000000000000000000000000000000000X^2+300000000000000000000000000000000000000Y^2",
            "X+Y<=10", "2", "1", "0.0001", "1", false)},
    {"a coefficient beyond a Single", TaskOf("1000000000000000000000000000000000000000X^2+Y^2",
                                             "X+Y<=10", "2", "1", "0.0001", "1", false)},
    {"a constant near the largest Single",
     TaskOf("-X^2-Y^2+4X+6Y", "X+Y<=3", "0", "0", "0.001",
            "-300000000000000000000000000000000000000", true)},
    {"a constraint coefficient near the largest Single",
     TaskOf("-X^2-Y^2+4X+6Y",
            "300000000000000000000000000000000000000X+300000000000000000000000000000000000000Y<=3",
            "5", "5", "0.001", "-10", true)},
    {"a growing objective from a huge start",
     TaskOf("-X^2+Y", "X+Y<=0.5", "30000000000000000000", "0", "0",
            "-1000000000000000000000000000000", true)},
    {"an accuracy beyond a Single", TaskOf("X^2+2Y^2", "X+Y<=10", "2", "1",
                                           "1000000000000000000000000000000000000000", "1", false)},
};

TEST(FaultValues, NoEntryLetsAnArithmeticFaultEscape) {
    for (const FaultRow& row : kRows) {
        SCOPED_TRACE(row.why);
        SolveOptions options;
        // Bounds the runs whose accuracy is 0, and also means that each row has to reach its fault
        // within 200 iterations.
        options.maxIterations = 200;
        // Qualified because the test body is a member of a class derived from testing::Test, where
        // plain Run would find that class's own member function.
        gradijent::Run run;
        ASSERT_NO_THROW(run = Solve(row.task, options));
        EXPECT_EQ(run.ending.reason, EndingReason::ArithmeticFault);
        ASSERT_NO_THROW((void)ReportEnding(run));
        // Iterations are numbered from 1. A run that faults before completing one gives a count of
        // zero, and the loop is skipped.
        const long count = IterationCount(run.history);
        for (long k = 1; k <= count; ++k) {
            ASSERT_NO_THROW((void)WorkingLines(WorkingOfIteration(run.history, k), run.history))
                << "iteration " << k;
        }
        // Both outcomes are accepted: the reader may give no task, or the finder may return some
        // result. What is checked is that neither throws.
        ASSERT_NO_THROW({
            const auto reference = ReadReferenceTask(row.task);
            if (reference) {
                (void)FindReferenceOptimum(*reference);
            }
        });
        StudyOptions study;
        study.solve.maxIterations = 200;
        PenaltyStudy result;
        // Two of the constants don't fit in 32 bits, hence the LL suffixes. The row count below
        // shows that a constant whose run faults still keeps its row in the study.
        ASSERT_NO_THROW(
            result = StudyPenaltyConstant(row.task, {-3000000000LL, 1, 9999999999LL}, study));
        EXPECT_EQ(result.rows.size(), 3U);
    }
}

} // namespace
} // namespace gradijent
