// The record a solve leaves in its window: every change in the order it was made, which
// is what the desktop app replays and the command-line companion prints.
#include "solver/memory_window.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gradijent {
namespace {

using test::TaskWindowWith;
using test::WithField;
using test::WorkedExample;
using Field = TaskWindow::Field;
using Kind = WindowEffect::Kind;

WindowEffect FieldEffect(Field field, const std::string& text) {
    return {Kind::Field, field, 0, text};
}
WindowEffect LineEffect(int line, const std::string& text) {
    return {Kind::ConstraintLine, Field::Edit1, line, text};
}

// The kinds in order, with runs of log lines counted as one.
std::vector<Kind> Outline(const std::vector<WindowEffect>& effects) {
    std::vector<Kind> kinds;
    for (const WindowEffect& effect : effects) {
        if (kinds.empty() || effect.kind != Kind::LogLine || kinds.back() != Kind::LogLine) {
            kinds.push_back(effect.kind);
        }
    }
    return kinds;
}

// Replaying the record onto the window as it was typed gives the window the solve left.
MemoryWindow Replayed(MemoryWindow typed, const std::vector<WindowEffect>& effects) {
    for (const WindowEffect& effect : effects) {
        switch (effect.kind) {
        case Kind::Field:
            typed.SetFieldText(effect.field, effect.text);
            break;
        case Kind::ConstraintLine:
            typed.SetMemo1Line(effect.line, effect.text);
            break;
        case Kind::ClearLog:
            typed.ClearLog();
            break;
        case Kind::LogLine:
            typed.AppendLogLine(effect.text);
            break;
        case Kind::Info:
            typed.ShowInfo(effect.text);
            break;
        case Kind::Fault:
            typed.ShowFault(effect.text);
            break;
        }
    }
    return typed;
}

TEST(Record, WorkedExampleRewritesTheInputsThenWritesTheLogThenTheResults) {
    MemoryWindow typed =
        TaskWindowWith("x^2+2y^2 ", {"", "  x+y<=10"}, "2", " 1", "10", "1", false);
    MemoryWindow window = typed;
    ASSERT_EQ(IzracunajClick(window), SolveOutcome::Ended);
    const std::vector<WindowEffect>& effects = window.effects;
    // The upper-casing comes first, then the trimming and the compaction of the lines.
    ASSERT_GE(effects.size(), 4U);
    EXPECT_EQ(effects[0], FieldEffect(Field::Edit1, "X^2+2Y^2 "));
    EXPECT_EQ(effects[1], LineEffect(0, ""));
    EXPECT_EQ(effects[2], LineEffect(1, "  X+Y<=10"));
    // Upper case (Edit1, two lines), the lines trimmed and compacted (four writes), the
    // five fields trimmed, then the log and the two results.
    const Kind F = Kind::Field;
    const Kind L = Kind::ConstraintLine;
    EXPECT_EQ(Outline(effects), (std::vector<Kind>{F, L, L, L, L, L, L, F, F, F, F, F,
                                                   Kind::ClearLog, Kind::LogLine, F, F}));
    EXPECT_EQ(effects[effects.size() - 2], FieldEffect(Field::Edit2, "(X,Y)=0.66667 ; -0.33333"));
    EXPECT_EQ(effects.back(), FieldEffect(Field::Edit7, "1"));

    const MemoryWindow replayed = Replayed(typed, effects);
    EXPECT_EQ(replayed.log, window.log);
    EXPECT_EQ(replayed.constraintLines, (std::vector<std::string>{"X+Y<=10", ""}));
    for (const Field field : {Field::Edit1, Field::Edit2, Field::Edit3, Field::Edit4, Field::Edit5,
                              Field::Edit6, Field::Edit7}) {
        EXPECT_EQ(replayed.FieldText(field), window.FieldText(field));
    }
}

struct OrderCase {
    const char* name;
    MemoryWindow window;
    SolveOutcome outcome;
    std::vector<Kind> tail; // the last effects, log lines counted once
};

class RecordOrder : public ::testing::TestWithParam<OrderCase> {};

// The box of an ending comes before the results it announces, as on screen.
TEST_P(RecordOrder, BoxesComeBetweenTheSameWrites) {
    MemoryWindow window = GetParam().window;
    ASSERT_EQ(IzracunajClick(window), GetParam().outcome);
    const std::vector<Kind> outline = Outline(window.effects);
    const std::vector<Kind>& tail = GetParam().tail;
    ASSERT_GE(outline.size(), tail.size());
    EXPECT_EQ(std::vector<Kind>(outline.end() - static_cast<long>(tail.size()), outline.end()),
              tail);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, RecordOrder,
    ::testing::Values(OrderCase{"EmptyFieldOnlyTheBox",
                                WithField(WorkedExample(), Field::Edit6, ""),
                                SolveOutcome::Refused,
                                {Kind::Info}},
                      OrderCase{"StartOutsideAfterTheIntake",
                                TaskWindowWith("X^2", {"X+Y<=1"}, "2", "1", "10", "1", false),
                                SolveOutcome::Refused,
                                {Kind::Field, Kind::Info}},
                      OrderCase{
                          "DivergesBoxThenResultsThenLog",
                          TaskWindowWith("X^2+Y^2", {"X<=100"}, "1", "1", "0.001", "1", true),
                          SolveOutcome::Diverged,
                          {Kind::LogLine, Kind::Info, Kind::Field, Kind::Field, Kind::LogLine}},
                      OrderCase{"FaultLast",
                                TaskWindowWith("-X^2-Y^2", {"X+Y<=10"}, "1", "1", "0.1", "1", true),
                                SolveOutcome::Faulted,
                                {Kind::LogLine, Kind::Fault}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Record, ANewSolveForgetsTheBoxesAndHistoryOfTheLast) {
    MemoryWindow window = TaskWindowWith("X^2", {"X+Y<=1"}, "2", "1", "10", "1", false);
    ASSERT_EQ(IzracunajClick(window), SolveOutcome::Refused);
    ASSERT_EQ(window.messages.size(), 1U);
    window.SetFieldText(Field::Edit3, "0.5");
    window.SetFieldText(Field::Edit4, "0");
    ASSERT_EQ(IzracunajClick(window), SolveOutcome::Ended);
    EXPECT_TRUE(window.messages.empty());
    EXPECT_FALSE(window.history.rows.empty());
    window.SetFieldText(Field::Edit1, "");
    ASSERT_EQ(IzracunajClick(window), SolveOutcome::Refused);
    EXPECT_TRUE(window.history.rows.empty());
    EXPECT_EQ(window.effects.size(), 1U);
}

TEST(Record, ARunWithoutHistoryWritesTheSameTexts) {
    MemoryWindow kept = WorkedExample("0.0001");
    MemoryWindow without = kept;
    SolveOptions options;
    options.recordHistory = false;
    ASSERT_EQ(IzracunajClick(kept), SolveOutcome::Ended);
    ASSERT_EQ(IzracunajClick(without, options), SolveOutcome::Ended);
    EXPECT_EQ(without.effects, kept.effects);
    EXPECT_TRUE(without.history.rows.empty());
    EXPECT_EQ(kept.history.rows.size(),
              static_cast<std::size_t>(std::stoi(kept.FieldText(Field::Edit7))) + 1);
}

} // namespace
} // namespace gradijent
