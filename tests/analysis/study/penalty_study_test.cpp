/*
 * Checks a study that solves one task once for each penalty constant in a list. Cases supplies
 * tasks that end in different ways, and three of the tests run over all of them, comparing the
 * rows with separate solves, with a study on another number of threads and with the points of each
 * run's history. Row i must belong to constant i throughout. The remaining tests cover the task's
 * own constant, cancelling, and the mapping from a solver's ending reason to the study's kinds and
 * names.
 */
#include "analysis/study/penalty_study.hpp"

#include "analysis/explain/ending_explanation.hpp"
#include "analysis/study/study_constants.hpp"
#include "poly/numbers.hpp"
#include "solver/iteration_history.hpp"
#include "solver/solve.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gradijent {
namespace {

struct StudyCase {
    // More than a label: EachRowEqualsASeparateSolve looks for the name "iteration bound" to lower
    // the bound, so renaming that case would silently lift it.
    const char* name;
    Task task;
    std::vector<long long> constants;
};

// The values are listed in the order of Task's fields. The empty string is the penalty constant,
// left open because the study supplies it.
Task MakeTask(std::string objective, std::vector<std::string> constraints, std::string x0,
              std::string y0, std::string accuracy, bool maximize) {
    return {std::move(objective),
            std::move(constraints),
            std::move(x0),
            std::move(y0),
            std::move(accuracy),
            "",
            maximize};
}

// The textbook task, a min task that diverges for some K, one that faults and one refused.
std::vector<StudyCase> Cases() {
    Task textbook = MakeTask("-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", true);
    // This task carries a constant of its own, while the last case below is the same task without
    // one; the study must accept both.
    textbook.constant = "-10";
    const Task minimum = MakeTask("X^2+2Y^2", {"X+Y>=3"}, "3", "3", "0.001", false);
    const Task three =
        MakeTask("-X^2-Y^2+10X+10Y", {"X+2Y<=4", "X>=0", "Y>=0"}, "0", "0", "0.0001", true);
    // The lists mix signs on purpose: negative constants are the usual ones for a maximum and
    // positive ones for a minimum. In the faulting case the first step goes from (0, 0) with h=0.5
    // to (1, 2), inside the constraint, where the gradient is zero. The derivative along the line
    // then has only zero coefficients and gives no next h.
    return {
        {"textbook, default list", textbook, DefaultStudyConstants(true)},
        {"textbook, wrong signs and zero", textbook, {1, 0, -10, 100}},
        {"min, default list", minimum, DefaultStudyConstants(false)},
        {"min, wrong sign", minimum, {-1, 10}},
        {"three constraints, divergence", three, {-1, -100, -100000}},
        {"stationary start faults",
         MakeTask("2X+4Y-X^2-Y^2", {"X+Y<=10"}, "0", "0", "0.1", true),
         {-1, -10}},
        {"start outside", MakeTask("X^2+Y^2", {"X+Y<=1"}, "5", "5", "0.1", false), {1, 10}},
        {"empty objective", MakeTask("", {"X<=1"}, "0", "0", "0.1", true), {-1}},
        {"iteration bound", textbook, {-1}},
        {"a task without a constant of its own",
         MakeTask("-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", true),
         {-10}},
    };
}

// Each row is what a separate solve with that K shows, in the list's order.
TEST(PenaltyStudy, EachRowEqualsASeparateSolve) {
    for (const StudyCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        StudyOptions options;
        if (std::string(c.name) == "iteration bound") {
            // The same options.solve goes to the separate solve below, so both sides stop at the
            // same bound.
            options.solve.maxIterations = 3;
        }
        const PenaltyStudy study = StudyPenaltyConstant(c.task, c.constants, options);
        // Asserted because the loop indexes the rows by the positions of the constants.
        ASSERT_EQ(study.rows.size(), c.constants.size());
        for (std::size_t i = 0; i < c.constants.size(); ++i) {
            SCOPED_TRACE("K=" + std::to_string(c.constants[i]));
            Task one = c.task;
            one.constant = std::to_string(c.constants[i]);
            // Qualified because a plain Run here would name the member function of testing::Test.
            const gradijent::Run run = Solve(one, options.solve);
            const EndingReport report = ReportEnding(run);
            const StudyRow& row = study.rows[i];
            EXPECT_EQ(row.constant, c.constants[i]);
            EXPECT_EQ(row.ending, StudyEndingOf(run.ending.reason));
            EXPECT_EQ(row.solution, run.solution);
            EXPECT_EQ(row.iterations, run.iterations);
            // When the run holds a fault, the fault's text takes the place of the ending's text.
            EXPECT_EQ(row.endingText, run.fault ? *run.fault : run.ending.text);
            EXPECT_EQ(row.penaltiesUsed, PenaltiesUsed(run.history));
            const auto point = report.methodPoint;
            EXPECT_EQ(row.hasPoint, point.has_value());
            if (!point) {
                EXPECT_EQ(row.FText(), "");
                EXPECT_EQ(row.DistanceText(), "");
                // Without a point there is nothing to measure, and the lines below would
                // dereference an empty optional.
                continue;
            }
            EXPECT_EQ(row.x, point->first);
            EXPECT_EQ(row.y, point->second);
            EXPECT_EQ(row.iterationCount, run.history.rows.back().k);
            EXPECT_EQ(row.ViolationText(), NumberText(LargestViolation(run.history)));
            // F is taken from objectiveText, not from the text with penalties, so rows with
            // different constants can be compared on the same function. The evaluation may give no
            // value, and the text is then empty.
            const auto f =
                ConstraintValueAt(run.history.objectiveText, point->first, point->second);
            EXPECT_EQ(row.FText(), f ? NumberText(*f) : "");
            // A distance needs a reference optimum to measure from; with any other status the cell
            // must stay empty.
            if (report.task && report.optimum.status == ReferenceStatus::Optimum) {
                EXPECT_EQ(row.DistanceText(), DistanceText(report.optimum, *point));
            } else {
                EXPECT_EQ(row.DistanceText(), "");
            }
        }
    }
}

// The runs share nothing: on one thread or several the rows are the same, in list order.
TEST(PenaltyStudy, ThreadsDoNotChangeTheRows) {
    for (const StudyCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        StudyOptions one;
        one.threads = 1;
        StudyOptions two;
        // Some cases list a single constant, so this also covers more threads than runs.
        two.threads = 2;
        const PenaltyStudy a = StudyPenaltyConstant(c.task, c.constants, one);
        const PenaltyStudy b = StudyPenaltyConstant(c.task, c.constants, two);
        ASSERT_EQ(a.rows.size(), b.rows.size());
        for (std::size_t i = 0; i < a.rows.size(); ++i) {
            EXPECT_EQ(a.rows[i].constant, b.rows[i].constant);
            EXPECT_EQ(a.rows[i].solution, b.rows[i].solution);
            EXPECT_EQ(a.rows[i].iterations, b.rows[i].iterations);
            EXPECT_EQ(a.rows[i].DistanceText(), b.rows[i].DistanceText());
        }
    }
}

// Asked for, each row keeps every point of its own run's history, start first; otherwise
// no row keeps a path.
TEST(PenaltyStudy, PathsAreEachRunsPoints) {
    for (const StudyCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        StudyOptions kept;
        kept.keepPaths = true;
        kept.threads = 2;
        const PenaltyStudy with = StudyPenaltyConstant(c.task, c.constants, kept);
        // Uses the default options, which must leave the paths out.
        const PenaltyStudy without = StudyPenaltyConstant(c.task, c.constants);
        for (std::size_t i = 0; i < c.constants.size(); ++i) {
            SCOPED_TRACE("K=" + std::to_string(c.constants[i]));
            Task one = c.task;
            one.constant = std::to_string(c.constants[i]);
            const gradijent::Run run = Solve(one, kept.solve);
            const std::vector<StudyPoint>& path = with.rows[i].path;
            // Equal lengths are asserted before the loop reads the history's rows by the path's
            // index.
            ASSERT_EQ(path.size(), run.history.rows.size());
            for (std::size_t k = 0; k < path.size(); ++k) {
                EXPECT_EQ(path[k].x, run.history.rows[k].x);
                EXPECT_EQ(path[k].y, run.history.rows[k].y);
            }
            // The final point of the path is also the point the row reports. Rows without a point
            // are skipped, since back() needs a path that is not empty.
            if (with.rows[i].hasPoint) {
                EXPECT_EQ(path.back().x, with.rows[i].x);
                EXPECT_EQ(path.back().y, with.rows[i].y);
            }
            EXPECT_TRUE(without.rows[i].path.empty());
        }
    }
}

// The task's own constant takes no part: only the list's constants are solved with.
TEST(PenaltyStudy, TheTasksConstantIsReplaced) {
    // The first study runs while the task's constant is empty, the second after it is set to 5;
    // both must give the result for -10.
    Task task = MakeTask("-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", true);
    const PenaltyStudy first = StudyPenaltyConstant(task, {-10});
    task.constant = "5";
    const PenaltyStudy second = StudyPenaltyConstant(task, {-10});
    EXPECT_EQ(first.rows[0].solution, second.rows[0].solution);
    EXPECT_EQ(first.rows[0].iterations, second.rows[0].iterations);
}

TEST(PenaltyStudy, CancelStopsEveryRun) {
    const Task task = MakeTask("-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", true);
    StudyOptions options;
    // Answers true whatever the argument, so a run is cancelled the first time it asks. Each run
    // must see the callback through options.solve.
    options.solve.cancelRequested = [](long) { return true; };
    const PenaltyStudy study = StudyPenaltyConstant(task, {-1, -10}, options);
    for (const StudyRow& row : study.rows) {
        EXPECT_EQ(row.ending, StudyEnding::Cancelled);
    }
}

TEST(PenaltyStudy, EveryEndingReasonHasAKindAndWords) {
    // Several reasons share a kind: both bounds give Bound, an arithmetic fault and lack of memory
    // give Fault, and refused input and a start outside give Refused. The table is kept by hand,
    // so a new reason has to be added here to be checked.
    const struct {
        EndingReason reason;
        StudyEnding kind;
    } rows[] = {
        {EndingReason::Converged, StudyEnding::Converged},
        {EndingReason::Diverged, StudyEnding::Diverged},
        {EndingReason::IterationBound, StudyEnding::Bound},
        {EndingReason::TermBound, StudyEnding::Bound},
        {EndingReason::ArithmeticFault, StudyEnding::Fault},
        {EndingReason::OutOfMemory, StudyEnding::Fault},
        {EndingReason::InputRefused, StudyEnding::Refused},
        {EndingReason::StartOutside, StudyEnding::Refused},
        {EndingReason::Cancelled, StudyEnding::Cancelled},
    };
    std::vector<std::string> names;
    for (const auto& row : rows) {
        EXPECT_EQ(StudyEndingOf(row.reason), row.kind);
        names.emplace_back(StudyEndingName(row.kind));
        EXPECT_FALSE(std::string(StudyEndingWord(row.kind)).empty());
    }
    // The indices follow the order of the table: 3 is the second Bound and 4 the first Fault. A
    // row inserted above them shifts these numbers.
    EXPECT_EQ(names[0], "converged");
    EXPECT_EQ(names[1], "diverged");
    EXPECT_EQ(names[2], "bound");
    EXPECT_EQ(names[4], "fault");
}

} // namespace
} // namespace gradijent
