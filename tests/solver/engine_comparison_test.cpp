// The fast engine against the literal one: every field, log line, message,
// fault and history row must be the same, bit for bit.

#include "solver/solve.hpp"

#include "solver/memory_window.hpp"
#include "task_fixture.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace gradijent {
namespace {

using test::TaskWindowWith;
using Field = TaskWindow::Field;

struct EngineRun {
    SolveOutcome outcome = SolveOutcome::Refused;
    MemoryWindow window;
    const IterationHistory& history() const { return window.history; }
};

EngineRun Solve(const MemoryWindow& start, SolveEngineKind engine, long maxIterations,
                long cancelAt) {
    EngineRun run;
    run.window = start;
    SolveOptions options;
    options.engine = engine;
    options.maxIterations = maxIterations;
    if (cancelAt > 0) {
        options.cancelRequested = [cancelAt](long iteration) { return iteration >= cancelAt; };
    }
    run.outcome = IzracunajClick(run.window, options);
    return run;
}

std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Both engines on one task; every difference is reported with what it is in.
// Returns the literal run.
EngineRun ExpectSameRun(const MemoryWindow& start, const std::string& label,
                        long maxIterations = 200, long cancelAt = 0) {
    SCOPED_TRACE(label);
    EngineRun literal = Solve(start, SolveEngineKind::Literal, maxIterations, cancelAt);
    const EngineRun fast = Solve(start, SolveEngineKind::Fast, maxIterations, cancelAt);
    EXPECT_EQ(static_cast<int>(fast.outcome), static_cast<int>(literal.outcome));
    for (const Field field : {Field::Edit1, Field::Edit2, Field::Edit3, Field::Edit4, Field::Edit5,
                              Field::Edit6, Field::Edit7}) {
        EXPECT_EQ(fast.window.FieldText(field), literal.window.FieldText(field))
            << "field Edit" << static_cast<int>(field) + 1;
        EXPECT_EQ(fast.window.FieldWritten(field), literal.window.FieldWritten(field));
    }
    EXPECT_EQ(fast.window.constraintLines, literal.window.constraintLines);
    EXPECT_EQ(fast.window.messages, literal.window.messages);
    EXPECT_EQ(fast.window.fault, literal.window.fault);
    // every change in its order, the boxes between the same writes
    EXPECT_TRUE(fast.window.effects == literal.window.effects);
    EXPECT_EQ(fast.window.log.size(), literal.window.log.size());
    for (std::size_t i = 0; i < literal.window.log.size() && i < fast.window.log.size(); ++i) {
        if (fast.window.log[i] != literal.window.log[i]) {
            ADD_FAILURE() << "log line " << i << ": fast " << fast.window.log[i] << ", literal "
                          << literal.window.log[i];
            break;
        }
    }
    EXPECT_EQ(fast.history().objectiveText, literal.history().objectiveText);
    EXPECT_EQ(fast.history().constraintTexts, literal.history().constraintTexts);
    EXPECT_EQ(fast.history().objectiveWithPenalties, literal.history().objectiveWithPenalties);
    EXPECT_EQ(fast.history().accuracyText, literal.history().accuracyText);
    EXPECT_EQ(fast.history().rows.size(), literal.history().rows.size());
    for (std::size_t i = 0; i < literal.history().rows.size() && i < fast.history().rows.size();
         ++i) {
        const HistoryRow& f = fast.history().rows[i];
        const HistoryRow& l = literal.history().rows[i];
        const bool same = f.k == l.k && Bits(f.x) == Bits(l.x) && Bits(f.y) == Bits(l.y) &&
                          Bits(f.value) == Bits(l.value) && Bits(f.change) == Bits(l.change) &&
                          Bits(f.gradX) == Bits(l.gradX) && Bits(f.gradY) == Bits(l.gradY) &&
                          Bits(f.step) == Bits(l.step) && f.left == l.left &&
                          f.violated == l.violated && f.objectiveTerms == l.objectiveTerms &&
                          f.objectiveLength == l.objectiveLength;
        if (!same) {
            ADD_FAILURE() << "history row " << i << " differs: step fast " << f.step << " literal "
                          << l.step << ", terms fast " << f.objectiveTerms << " literal "
                          << l.objectiveTerms;
            break;
        }
    }
    return literal;
}

struct NamedTask {
    const char* name;
    const char* objective;
    std::vector<std::string> constraints;
    const char* x0;
    const char* y0;
    const char* accuracy;
    const char* constant;
    bool maximize;
    long maxIterations;
    long cancelAt;
    SolveOutcome outcome; // of both runs, so that each row does what its name says
    std::size_t minRows;  // history rows (points) at least
};

std::ostream& operator<<(std::ostream& out, const NamedTask& task) {
    return out << task.name;
}

class EngineComparison : public testing::TestWithParam<NamedTask> {};

TEST_P(EngineComparison, BothEnginesGiveTheSameRun) {
    const NamedTask& t = GetParam();
    const EngineRun run = ExpectSameRun(
        TaskWindowWith(t.objective, t.constraints, t.x0, t.y0, t.accuracy, t.constant, t.maximize),
        t.name, t.maxIterations, t.cancelAt);
    EXPECT_EQ(static_cast<int>(run.outcome), static_cast<int>(t.outcome));
    EXPECT_GE(run.history().rows.size(), t.minRows);
}

// clang-format off
const NamedTask kTasks[] = {
    {"WorkedExample", "X^2+2Y^2", {"X+Y<=10"}, "2", "1", "0.001", "1", false, 100, 0,
     SolveOutcome::Ended, 5},
    {"ConcaveWithConstraint", "-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", "-10", true, 500, 0,
     SolveOutcome::Ended, 10},
    // a penalty appended on every one of 2,000 iterations
    {"PenalisedTwoThousand", "-X^2+Y", {"X+Y<=0.5"}, "0.5", "0", "0", "0", true, 2000, 0,
     SolveOutcome::Stopped, 2001},
    // two penalties appended on every iteration, one after the other
    {"TwoPenaltiesTwoThousand", "-X^2+Y", {"X+Y<=0.5", "Y<=0.2"}, "0.5", "0", "0", "0", true, 2000,
     0, SolveOutcome::Stopped, 2001},
    {"FourConstraintsUntilDivergence", "X^2+Y^2-8X-6Y", {"X<=1", "Y<=1", "X+Y<=1.5", "X-Y>=-5"},
     "0", "0", "0", "2", false, 600, 0, SolveOutcome::Diverged, 40},
    // a constraint of seven terms squares into 28
    {"LongConstraintPenalised", "-X^2+2Y", {"X+2Y-0.5X+0.25Y-3<=-2.75+Y"}, "0.5", "0", "0", "0.1",
     true, 400, 0, SolveOutcome::Diverged, 3},
    {"CancelledAtFifty", "-X^2+Y", {"X+Y<=0.5"}, "0.5", "0", "0", "0", true, 2000, 50,
     SolveOutcome::Cancelled, 51},
    {"IterationBoundWithoutPenalty", "X^2+100Y^2", {"X+Y<=1000"}, "100", "1", "0", "1", false, 300,
     0, SolveOutcome::Stopped, 301},
    // the three faults, before and in the middle of a run
    {"InvalidOperationAtStart", "5", {"X<=1"}, "0", "0", "0.1", "1", false, 50, 0,
     SolveOutcome::Faulted, 1},
    {"InvalidOperationOnTheMinimum", "X^2+Y^2-10X", {"X<=2"}, "0", "0", "0.01", "0", false, 50, 0,
     SolveOutcome::Faulted, 2},
    {"InvalidOperationLater", "+2XY", {""}, "-1", "1", "0", "1000000", true, 300, 0,
     SolveOutcome::Faulted, 2},
    {"DivisionByZeroAtStart", "X+Y", {"X<=1"}, "0", "0", "0.1", "1", false, 50, 0,
     SolveOutcome::Faulted, 1},
    {"DivisionByZeroLater", "-7.5X-100X^2-0.5XY+10X^2", {""}, "1", "1", "0.001", "1000000", true,
     300, 0, SolveOutcome::Faulted, 2},
    {"DivisionByZeroAfterNegativeZeroStart", "X^2+Y^2+XY-X", {"X+Y<=5"}, "-0", "-0.000001", "0",
     "1", false, 100, 0, SolveOutcome::Faulted, 10},
    {"OverflowAtStart", "+100000000000000000000X^2+100Y^2+0.001X^2", {"-0.001X+1X<=1000000"}, "-1",
     "-1", "0", "10", false, 300, 0, SolveOutcome::Faulted, 1},
    {"OverflowLater", "-2Y^2+100Y+100", {"-0.001Y-0.001Y<=100", "-1000000Y+100Y>=3"}, "1", "-1",
     "0.001", "1", true, 300, 0, SolveOutcome::Faulted, 2},
    {"OverflowInThePenalty", "-X^2+Y", {"X+Y<=0.5"}, "0.5", "0", "0",
     "1000000000000000000000000000000", true, 100, 0, SolveOutcome::Faulted, 3},
    {"OverflowInAnObjectiveCoefficient", "-3000000000000000000000000000000000000000Y^2+X", {"X<=1"},
     "0", "0", "0", "1", true, 100, 0, SolveOutcome::Faulted, 0},
    // a penalty whose coefficients NumberText writes as 1.00000E+37: the text is
    // cut into other terms, and only the texts say what the method does then
    {"PenaltyInScientificNotation", "-X^2+Y", {"X+Y<=0.5"}, "0.5", "0", "0",
     "10000000000000000000000000000000000000", true, 300, 0, SolveOutcome::Diverged, 4},
    // coefficients beyond the numeric round trip's limit take the texts
    {"CoefficientsBeyondTheFastLimit", "-50000000000X^2-Y^2+X+Y", {"X<=1"}, "0", "0", "0", "1",
     true, 100, 0, SolveOutcome::Ended, 3},
    {"RefusedStart", "X^2", {"X>=1"}, "0", "0", "0.1", "1", false, 10, 0, SolveOutcome::Refused, 0},
    {"RefusedInput", "X^3", {"X>=1"}, "0", "0", "0.1", "1", false, 10, 0, SolveOutcome::Refused, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Tasks, EngineComparison, testing::ValuesIn(kTasks),
                         [](const testing::TestParamInfo<NamedTask>& info) {
                             return std::string(info.param.name);
                         });

// Random tasks as people type them: the shapes of the notation, small and
// large coefficients, start points inside and outside.
class RandomTask {
  public:
    explicit RandomTask(std::uint32_t seed) : rng_(seed) {}

    MemoryWindow Next() {
        const bool maximize = Chance(0.5);
        std::vector<std::string> lines;
        const int count = Pick(0, 4);
        for (int i = 0; i < count; ++i) {
            lines.push_back(Constraint());
        }
        if (lines.empty()) {
            lines.push_back("");
        }
        return TaskWindowWith(Chance(0.6) ? WellPosed(maximize) : Objective(), lines, Number(),
                              Number(),
                              Pick({"0", "0", "0", "0.001", "0.01", "0.1", "1", "0.00001", ".5"}),
                              Pick({"1", "10", "-10", "100", "0", "-1", "2.5", "+3", "1000000",
                                    "100000000000000000000"}),
                              maximize);
    }

    // A run that leaves its constraint on every iteration: linear growth in one
    // variable, a unit concave pull in the other, so that the change stays the
    // same and penalties pile up until the bound.
    MemoryWindow NextPenalised() {
        const bool xQuadratic = Chance(0.5);
        const std::string objective =
            xQuadratic ? Pick({"-X^2+Y", "-1X^2+1Y", "-X^2+Y+2"}) : Pick({"-Y^2+X", "-1Y^2+X-3"});
        std::vector<std::string> lines{Pick({"X+Y<=", "2X+Y<=", "X+0.5Y<=", "Y-X<=", "X-Y<="}) +
                                       Pick({"0.5", "1", "0.75"})};
        if (Chance(0.3)) {
            lines.push_back(Pick({"Y<=0.2", "X>=-3", "X+Y>=-10"}));
        }
        const std::string start = Pick({"0.25", "0.5", "-0.3"});
        return TaskWindowWith(objective, lines, xQuadratic ? start : "0", xQuadratic ? "0" : start,
                              "0", Pick({"0", "0", "-1", "0.01", "-0.5", "1"}), true);
    }

  private:
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    std::string Pick(std::initializer_list<const char*> choices) {
        return *(choices.begin() + Pick(0, static_cast<int>(choices.size()) - 1));
    }

    std::string Coefficient() {
        const double kind = std::uniform_real_distribution<double>(0, 1)(rng_);
        if (kind < 0.35) {
            return std::to_string(Pick(1, 9));
        }
        if (kind < 0.55) {
            return "";
        }
        if (kind < 0.75) {
            return std::to_string(Pick(0, 9)) + "." + std::to_string(Pick(1, 99));
        }
        if (kind < 0.9) {
            std::string digits = "0.";
            for (int i = Pick(1, 6); i > 0; --i) {
                digits += static_cast<char>('0' + Pick(0, 9));
            }
            return digits;
        }
        return Pick({"1000000", "123456.789", "50000000000", "0.000001", "99999.999995"});
    }

    std::string Objective() {
        std::string text;
        for (int i = Pick(1, 5); i > 0; --i) {
            std::string shape = Pick({"X^2", "Y^2", "XY", "X", "Y", "", "YX", "X^+2", "X^1"});
            std::string c = Coefficient();
            if (shape.empty() && c.empty()) {
                c = std::to_string(Pick(1, 20));
            }
            text += (text.empty() ? Pick({"", "-", "+"}) : Pick({"+", "-"})) + c + shape;
        }
        return text;
    }

    std::string WellPosed(bool maximize) {
        std::string text = std::string(maximize ? "-" : "") + Coefficient() + "X^2" +
                           (maximize ? "-" : "+") + Coefficient() + "Y^2";
        if (Chance(0.4)) {
            text += Pick({"+", "-"}) + ("0." + std::to_string(Pick(1, 5))) + Pick({"XY", "YX"});
        }
        for (const char* shape : {"X", "Y", ""}) {
            if (Chance(0.7)) {
                text += Pick({"+", "-"}) + std::to_string(Pick(1, 12)) + shape;
            }
        }
        return text;
    }

    std::string Side() {
        std::string text;
        for (int i = Pick(1, 3); i > 0; --i) {
            const std::string shape = Pick({"X", "Y", ""});
            std::string c = Coefficient();
            if (shape.empty() && c.empty()) {
                c = std::to_string(Pick(0, 20));
            }
            text += (text.empty() ? Pick({"", "-"}) : Pick({"+", "-"})) + c + shape;
        }
        return text;
    }

    std::string Constraint() {
        if (Chance(0.1)) {
            return Side();
        }
        return Side() + Pick({"<=", ">=", "<", ">", "=<", "=>"}) + Side();
    }

    std::string Number() {
        return Pick({"0", "1", "-1", "2", "-3", "0.5", "1.5", "-2", "+.5", "-0", "3.", "-0.000001",
                     "0.3333333", "-2.7182818", "4.25", "-5"});
    }

    std::mt19937 rng_;
};

std::string Describe(const MemoryWindow& window) {
    std::string text = "F=" + window.FieldText(Field::Edit1);
    for (const std::string& line : window.constraintLines) {
        text += " | " + line;
    }
    return text + " | X0=" + window.FieldText(Field::Edit3) +
           " Y0=" + window.FieldText(Field::Edit4) + " eps=" + window.FieldText(Field::Edit5) +
           " K=" + window.FieldText(Field::Edit6) + (window.maximize ? " max" : " min");
}

TEST(EngineComparisonRandom, ThreeHundredTasksGiveTheSameRuns) {
    RandomTask tasks(20261215);
    std::map<int, int> outcomes;
    int penalised = 0;
    int long_runs = 0;
    for (int i = 0; i < 320; ++i) {
        // Mostly tasks whose start point is inside, as those run the iteration.
        const bool penalisedTask = i % 8 == 0;
        MemoryWindow window = penalisedTask ? tasks.NextPenalised() : tasks.Next();
        for (int retry = 0; retry < 30 && i % 20 != 0; ++retry) {
            MemoryWindow probe = window;
            SolveOptions once;
            once.maxIterations = 1;
            once.engine = SolveEngineKind::Literal;
            if (IzracunajClick(probe, once) != SolveOutcome::Refused) {
                break;
            }
            window = penalisedTask ? tasks.NextPenalised() : tasks.Next();
        }
        const EngineRun run =
            ExpectSameRun(window, "random task " + std::to_string(i) + ": " + Describe(window),
                          penalisedTask ? (i % 32 == 0 ? 1000 : 300) : 150);
        ++outcomes[static_cast<int>(run.outcome)];
        if (!run.history().rows.empty() &&
            run.history().rows.back().objectiveTerms > run.history().rows.front().objectiveTerms) {
            ++penalised;
        }
        if (run.history().rows.size() > 20) {
            ++long_runs;
        }
    }
    // The mix the generator is meant to give: every ending, penalties, long runs.
    for (const SolveOutcome outcome :
         {SolveOutcome::Refused, SolveOutcome::Ended, SolveOutcome::Diverged, SolveOutcome::Stopped,
          SolveOutcome::Faulted}) {
        EXPECT_GE(outcomes[static_cast<int>(outcome)], 1) << static_cast<int>(outcome);
    }
    EXPECT_GE(penalised, 40);
    EXPECT_GE(long_runs, 10);
}

} // namespace
} // namespace gradijent
