// The record a solve leaves in its run: everything it showed in the order it showed it,
// which is what the desktop app replays and the command-line companion prints, and the
// task as the intake left it.
#include "solver/intake.hpp"
#include "solver/run.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gradijent {
namespace {

using test::TaskWith;
using test::WithText;
using test::WorkedExample;
using Kind = RunEvent::Kind;

// The kinds in order, with runs of log lines counted as one.
std::vector<Kind> Outline(const std::vector<RunEvent>& events) {
    std::vector<Kind> kinds;
    for (const RunEvent& event : events) {
        if (kinds.empty() || event.kind != Kind::LogLine || kinds.back() != Kind::LogLine) {
            kinds.push_back(event.kind);
        }
    }
    return kinds;
}

// The run a front end rebuilds by replaying the events: the same texts as the run's fields.
Run Replayed(const Run& run) {
    Run replayed;
    for (const RunEvent& event : run.events) {
        switch (event.kind) {
        case Kind::ClearLog:
            ClearLog(replayed);
            break;
        case Kind::LogLine:
            AppendLog(replayed, event.text);
            break;
        case Kind::Message:
            ShowMessage(replayed, event.text);
            break;
        case Kind::Fault:
            ShowFault(replayed, event.text);
            break;
        case Kind::Solution:
            replayed.solution = event.text;
            replayed.resultsWritten = true;
            break;
        case Kind::Iterations:
            replayed.iterations = event.text;
            break;
        }
    }
    return replayed;
}

TEST(Record, WorkedExampleNormalisesTheInputsThenWritesTheLogThenTheResults) {
    const Task typed = TaskWith("x^2+2y^2 ", {"", "  x+y<=10"}, "2", " 1", "10", "1", false);
    const auto run = Solve(typed);
    ASSERT_EQ(run.ending.reason, EndingReason::Converged);
    // The upper-casing comes first, then the trimming and the compaction of the lines; the
    // run's task is what they leave.
    Task upperCased = typed;
    UpperCaseInputs(upperCased);
    EXPECT_EQ(upperCased.objective, "X^2+2Y^2 ");
    EXPECT_EQ(upperCased.constraints, (std::vector<std::string>{"", "  X+Y<=10"}));
    Task normalised = upperCased;
    NormalizeTaskTexts(normalised);
    EXPECT_EQ(run.task, normalised);
    EXPECT_EQ(run.task, TaskWith("X^2+2Y^2", {"X+Y<=10", ""}, "2", "1", "10", "1", false));
    // Then the log and the two results.
    EXPECT_EQ(Outline(run.events),
              (std::vector<Kind>{Kind::ClearLog, Kind::LogLine, Kind::Solution, Kind::Iterations}));
    ASSERT_GE(run.events.size(), 2U);
    EXPECT_EQ(run.events[run.events.size() - 2],
              (RunEvent{Kind::Solution, "(X,Y)=0.66667 ; -0.33333"}));
    EXPECT_EQ(run.events.back(), (RunEvent{Kind::Iterations, "1"}));

    const auto replayed = Replayed(run);
    EXPECT_EQ(replayed.log, run.log);
    EXPECT_EQ(replayed.logCleared, run.logCleared);
    EXPECT_EQ(replayed.solution, run.solution);
    EXPECT_EQ(replayed.iterations, run.iterations);
    EXPECT_EQ(replayed.messages, run.messages);
    EXPECT_EQ(replayed.fault, run.fault);
}

struct OrderCase {
    const char* name;
    Task task;
    EndingReason reason;
    std::vector<Kind> tail; // the last events, log lines counted once
};

class RecordOrder : public ::testing::TestWithParam<OrderCase> {};

// The box of an ending comes before the results it announces, as on screen.
TEST_P(RecordOrder, BoxesComeBetweenTheSameWrites) {
    const auto run = Solve(GetParam().task);
    ASSERT_EQ(run.ending.reason, GetParam().reason);
    const std::vector<Kind> outline = Outline(run.events);
    const std::vector<Kind>& tail = GetParam().tail;
    ASSERT_GE(outline.size(), tail.size());
    EXPECT_EQ(std::vector<Kind>(outline.end() - static_cast<long>(tail.size()), outline.end()),
              tail);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, RecordOrder,
    ::testing::Values(OrderCase{"EmptyFieldOnlyTheBox",
                                WithText(WorkedExample(), &Task::constant, ""),
                                EndingReason::InputRefused,
                                {Kind::Message}},
                      OrderCase{"StartOutsideAfterTheIntake",
                                TaskWith("X^2", {"X+Y<=1"}, "2", "1", "10", "1", false),
                                EndingReason::StartOutside,
                                {Kind::Message}},
                      OrderCase{"DivergesBoxThenResultsThenLog",
                                TaskWith("X^2+Y^2", {"X<=100"}, "1", "1", "0.001", "1", true),
                                EndingReason::Diverged,
                                {Kind::LogLine, Kind::Message, Kind::Solution, Kind::Iterations,
                                 Kind::LogLine}},
                      OrderCase{"FaultLast",
                                TaskWith("-X^2-Y^2", {"X+Y<=10"}, "1", "1", "0.1", "1", true),
                                EndingReason::ArithmeticFault,
                                {Kind::LogLine, Kind::Fault}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Record, ARefusalShowsOnlyItsBox) {
    const auto run = Solve(TaskWith("X^2", {"X+Y<=1"}, "2", "1", "10", "1", false));
    EXPECT_EQ(run.events,
              (std::vector<RunEvent>{{Kind::Message, "Pocetna tacka ne ispunjava ogranicenja!"}}));
    // The intake got through, so the task is normalised.
    EXPECT_EQ(run.task, TaskWith("X^2", {"X+Y<=1"}, "2", "1", "10", "1", false));
}

TEST(Record, EachSolveStartsARecordOfItsOwn) {
    Task task = TaskWith("X^2", {"X+Y<=1"}, "2", "1", "10", "1", false);
    const auto refused = Solve(task);
    ASSERT_EQ(refused.ending.reason, EndingReason::StartOutside);
    ASSERT_EQ(refused.messages.size(), 1U);
    task.x0 = "0.5";
    task.y0 = "0";
    const auto solved = Solve(task);
    ASSERT_EQ(solved.ending.reason, EndingReason::Converged);
    EXPECT_TRUE(solved.messages.empty());
    EXPECT_FALSE(solved.history.rows.empty());
    task.objective = "";
    const auto empty = Solve(task);
    ASSERT_EQ(empty.ending.reason, EndingReason::InputRefused);
    EXPECT_TRUE(empty.history.rows.empty());
    EXPECT_EQ(empty.events.size(), 1U);
}

TEST(Record, ARunWithoutHistoryWritesTheSameTexts) {
    SolveOptions options;
    options.recordHistory = false;
    const auto kept = Solve(WorkedExample("0.0001"));
    const auto without = Solve(WorkedExample("0.0001"), options);
    ASSERT_EQ(kept.ending.reason, EndingReason::Converged);
    ASSERT_EQ(without.ending.reason, EndingReason::Converged);
    EXPECT_EQ(without.events, kept.events);
    EXPECT_TRUE(without.history.rows.empty());
    EXPECT_EQ(kept.history.rows.size(), static_cast<std::size_t>(std::stoi(kept.iterations)) + 1);
}

} // namespace
} // namespace gradijent
