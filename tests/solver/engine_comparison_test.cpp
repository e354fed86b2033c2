// The fast engine against the literal one: every text, log line, message,
// fault and history row must be the same, bit for bit.

#include "solver/solve.hpp"

#include "solver/run.hpp"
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

using test::TaskWith;

// Runs one task on the chosen engine. A cancelAt of 0 installs no cancel hook; otherwise the hook
// answers true from that iteration on, so with 50 the polls for iterations 1 to 49 let the run go
// on.
Run SolveWith(const Task& task, SolveEngineKind engine, long maxIterations, long cancelAt) {
    SolveOptions options;
    options.engine = engine;
    options.maxIterations = maxIterations;
    if (cancelAt > 0) {
        options.cancelRequested = [cancelAt](long iteration) { return iteration >= cancelAt; };
    }
    return Solve(task, options);
}

// Comparing bit patterns is stricter than comparing floats: 0 and -0 count as different, while two
// NaNs with the same bits count as equal, which == on floats would deny.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Both engines on one task; every difference is reported with what it is in.
// Returns the literal run.
Run ExpectSameRun(const Task& task, const std::string& label, long maxIterations = 200,
                  long cancelAt = 0) {
    // Adds the label to every failure below, so that a random task can be read off the output and
    // run again by hand.
    SCOPED_TRACE(label);
    // Both runs get the same task, bound and cancel point; the engine is the only thing that
    // differs.
    Run literal = SolveWith(task, SolveEngineKind::Literal, maxIterations, cancelAt);
    const auto fast = SolveWith(task, SolveEngineKind::Fast, maxIterations, cancelAt);
    // The reason is compared as a number first so that a failure prints both values; the next
    // check covers the whole ending but prints only that it was false.
    EXPECT_EQ(static_cast<int>(fast.ending.reason), static_cast<int>(literal.ending.reason));
    EXPECT_TRUE(fast.ending == literal.ending);
    // the task as the intake left it, and the result texts
    EXPECT_EQ(fast.task, literal.task);
    EXPECT_EQ(fast.resultsWritten, literal.resultsWritten);
    EXPECT_EQ(fast.solution, literal.solution);
    EXPECT_EQ(fast.iterations, literal.iterations);
    EXPECT_EQ(fast.logCleared, literal.logCleared);
    EXPECT_EQ(fast.messages, literal.messages);
    EXPECT_EQ(fast.fault, literal.fault);
    // everything shown in its order, the boxes between the same writes
    EXPECT_TRUE(fast.events == literal.events);
    EXPECT_EQ(fast.log.size(), literal.log.size());
    // The size check above does not stop the test, so the loop is held to the shorter log. It ends
    // at the first line that differs, as one difference tends to carry on into the lines after it.
    for (std::size_t i = 0; i < literal.log.size() && i < fast.log.size(); ++i) {
        if (fast.log[i] != literal.log[i]) {
            ADD_FAILURE() << "log line " << i << ": fast " << fast.log[i] << ", literal "
                          << literal.log[i];
            break;
        }
    }
    EXPECT_EQ(fast.history.objectiveText, literal.history.objectiveText);
    EXPECT_EQ(fast.history.constraintTexts, literal.history.constraintTexts);
    EXPECT_EQ(fast.history.objectiveWithPenalties, literal.history.objectiveWithPenalties);
    EXPECT_EQ(fast.history.accuracyText, literal.history.accuracyText);
    EXPECT_EQ(fast.history.rows.size(), literal.history.rows.size());
    for (std::size_t i = 0; i < literal.history.rows.size() && i < fast.history.rows.size(); ++i) {
        const HistoryRow& f = fast.history.rows[i];
        const HistoryRow& l = literal.history.rows[i];
        // The floats of a row are compared by their bits, the counts and flags by value. Even a
        // difference in the last bit of one step fails here.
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

// One row of the table of fixed tasks: the texts as typed, the limits for both runs, and what the
// literal run must show. A cancelAt of 0 means that the run is not cancelled.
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
    EndingReason reason; // of both runs, so that each row does what its name says
    // The start point has a row of its own, so 300 full iterations give 301 rows; a refused task
    // asks for 0.
    std::size_t minRows; // history rows (points) at least
};

// Lets the test library print a row by its name when a test fails, in place of its raw bytes.
std::ostream& operator<<(std::ostream& out, const NamedTask& task) {
    return out << task.name;
}

class EngineComparison : public testing::TestWithParam<NamedTask> {};

TEST_P(EngineComparison, BothEnginesGiveTheSameRun) {
    const NamedTask& t = GetParam();
    const auto run = ExpectSameRun(
        TaskWith(t.objective, t.constraints, t.x0, t.y0, t.accuracy, t.constant, t.maximize),
        t.name, t.maxIterations, t.cancelAt);
    // Two engines that agree could still both miss the case the row is there for, so the ending
    // and the number of points are checked as well.
    EXPECT_EQ(static_cast<int>(run.ending.reason), static_cast<int>(t.reason));
    EXPECT_GE(run.history.rows.size(), t.minRows);
}

// clang-format off
const NamedTask kTasks[] = {
    {"WorkedExample", "X^2+2Y^2", {"X+Y<=10"}, "2", "1", "0.001", "1", false, 100, 0,
     EndingReason::Converged, 5},
    {"ConcaveWithConstraint", "-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", "-10", true, 500, 0,
     EndingReason::Converged, 10},
    // a penalty appended on every one of 2,000 iterations
    {"PenalisedTwoThousand", "-X^2+Y", {"X+Y<=0.5"}, "0.5", "0", "0", "0", true, 2000, 0,
     EndingReason::IterationBound, 2001},
    // two penalties appended on every iteration, one after the other
    {"TwoPenaltiesTwoThousand", "-X^2+Y", {"X+Y<=0.5", "Y<=0.2"}, "0.5", "0", "0", "0", true, 2000,
     0, EndingReason::IterationBound, 2001},
    {"FourConstraintsUntilDivergence", "X^2+Y^2-8X-6Y", {"X<=1", "Y<=1", "X+Y<=1.5", "X-Y>=-5"},
     "0", "0", "0", "2", false, 600, 0, EndingReason::Diverged, 40},
    // a constraint of seven terms squares into 28
    {"LongConstraintPenalised", "-X^2+2Y", {"X+2Y-0.5X+0.25Y-3<=-2.75+Y"}, "0.5", "0", "0", "0.1",
     true, 400, 0, EndingReason::Diverged, 3},
    {"CancelledAtFifty", "-X^2+Y", {"X+Y<=0.5"}, "0.5", "0", "0", "0", true, 2000, 50,
     EndingReason::Cancelled, 51},
    {"IterationBoundWithoutPenalty", "X^2+100Y^2", {"X+Y<=1000"}, "100", "1", "0", "1", false, 300,
     0, EndingReason::IterationBound, 301},
    // the three faults, before and in the middle of a run
    {"InvalidOperationAtStart", "5", {"X<=1"}, "0", "0", "0.1", "1", false, 50, 0,
     EndingReason::ArithmeticFault, 1},
    {"InvalidOperationOnTheMinimum", "X^2+Y^2-10X", {"X<=2"}, "0", "0", "0.01", "0", false, 50, 0,
     EndingReason::ArithmeticFault, 2},
    {"InvalidOperationLater", "+2XY", {""}, "-1", "1", "0", "1000000", true, 300, 0,
     EndingReason::ArithmeticFault, 2},
    {"DivisionByZeroAtStart", "X+Y", {"X<=1"}, "0", "0", "0.1", "1", false, 50, 0,
     EndingReason::ArithmeticFault, 1},
    {"DivisionByZeroLater", "-7.5X-100X^2-0.5XY+10X^2", {""}, "1", "1", "0.001", "1000000", true,
     300, 0, EndingReason::ArithmeticFault, 2},
    {"DivisionByZeroAfterNegativeZeroStart", "X^2+Y^2+XY-X", {"X+Y<=5"}, "-0", "-0.000001", "0",
     "1", false, 100, 0, EndingReason::ArithmeticFault, 10},
    {"OverflowAtStart", "+100000000000000000000X^2+100Y^2+0.001X^2", {"-0.001X+1X<=1000000"}, "-1",
     "-1", "0", "10", false, 300, 0, EndingReason::ArithmeticFault, 1},
    {"OverflowLater", "-2Y^2+100Y+100", {"-0.001Y-0.001Y<=100", "-1000000Y+100Y>=3"}, "1", "-1",
     "0.001", "1", true, 300, 0, EndingReason::ArithmeticFault, 2},
    {"OverflowInThePenalty", "-X^2+Y", {"X+Y<=0.5"}, "0.5", "0", "0",
     "1000000000000000000000000000000", true, 100, 0, EndingReason::ArithmeticFault, 3},
    {"OverflowInAnObjectiveCoefficient", "-3000000000000000000000000000000000000000Y^2+X", {"X<=1"},
     "0", "0", "0", "1", true, 100, 0, EndingReason::ArithmeticFault, 0},
    // a penalty whose coefficients NumberText writes as 1.00000E+37: the text is
    // cut into other terms, and only the texts say what the method does then
    {"PenaltyInScientificNotation", "-X^2+Y", {"X+Y<=0.5"}, "0.5", "0", "0",
     "10000000000000000000000000000000000000", true, 300, 0, EndingReason::Diverged, 4},
    // coefficients beyond the numeric round trip's limit take the texts
    {"CoefficientsBeyondTheFastLimit", "-50000000000X^2-Y^2+X+Y", {"X<=1"}, "0", "0", "0", "1",
     true, 100, 0, EndingReason::Converged, 3},
    {"RefusedStart", "X^2", {"X>=1"}, "0", "0", "0.1", "1", false, 10, 0, EndingReason::StartOutside, 0},
    {"RefusedInput", "X^3", {"X>=1"}, "0", "0", "0.1", "1", false, 10, 0, EndingReason::InputRefused, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Tasks, EngineComparison, testing::ValuesIn(kTasks),
                         [](const testing::TestParamInfo<NamedTask>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// Random tasks as people type them: the shapes of the notation, small and
// large coefficients, start points inside and outside.
class RandomTask {
  public:
    // The generator's state runs on from task to task, so adding, removing or reordering a draw
    // changes every task that follows for the same seed.
    explicit RandomTask(std::uint32_t seed) : rng_(seed) {}

    Task Next() {
        const bool maximize = Chance(0.5);
        std::vector<std::string> lines;
        const int count = Pick(0, 4);
        for (int i = 0; i < count; ++i) {
            lines.push_back(Constraint());
        }
        // A task without constraints is given one empty line, the same form the fixed tasks use.
        if (lines.empty()) {
            lines.push_back("");
        }
        // About six objectives in ten come from WellPosed, the rest from the looser Objective.
        // Values repeated in a list are drawn more often: "0" stands three times among nine
        // accuracies, so it comes up in a third of the draws.
        return TaskWith(Chance(0.6) ? WellPosed(maximize) : Objective(), lines, Number(), Number(),
                        Pick({"0", "0", "0", "0.001", "0.01", "0.1", "1", "0.00001", ".5"}),
                        Pick({"1", "10", "-10", "100", "0", "-1", "2.5", "+3", "1000000",
                              "100000000000000000000"}),
                        maximize);
    }

    // A run that leaves its constraint on every iteration: linear growth in one
    // variable, a unit concave pull in the other, so that the change stays the
    // same and penalties pile up until the bound.
    Task NextPenalised() {
        // Decides which variable is squared. The start value goes to that variable and the linear
        // one starts at 0: "-X^2+Y" with start "0.5" begins at (0.5, 0).
        const bool xQuadratic = Chance(0.5);
        const std::string objective =
            xQuadratic ? Pick({"-X^2+Y", "-1X^2+1Y", "-X^2+Y+2"}) : Pick({"-Y^2+X", "-1Y^2+X-3"});
        std::vector<std::string> lines{Pick({"X+Y<=", "2X+Y<=", "X+0.5Y<=", "Y-X<=", "X-Y<="}) +
                                       Pick({"0.5", "1", "0.75"})};
        // A second line is added in about three tasks out of ten, so that runs with more than one
        // constraint are covered too.
        if (Chance(0.3)) {
            lines.push_back(Pick({"Y<=0.2", "X>=-3", "X+Y>=-10"}));
        }
        // Some combinations start outside: X = 0.5 in 2X+Y<=0.5 gives 1. The random test below
        // draws again for most of these.
        const std::string start = Pick({"0.25", "0.5", "-0.3"});
        return TaskWith(objective, lines, xQuadratic ? start : "0", xQuadratic ? "0" : start, "0",
                        Pick({"0", "0", "-1", "0.01", "-0.5", "1"}), true);
    }

  private:
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    // Both ends are included, so Pick(0, 4) can give 0 as well as 4.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    std::string Pick(std::initializer_list<const char*> choices) {
        // The last index is one less than the size because the integer Pick includes its upper
        // end. An empty list would have no valid index, so callers must pass at least one choice.
        return *(choices.begin() + Pick(0, static_cast<int>(choices.size()) - 1));
    }

    std::string Coefficient() {
        // One draw picks the kind through rising limits, so the shares are the gaps between them:
        // 35% a digit from 1 to 9, 20% no text at all, 20% a decimal, 15% a fraction of up to six
        // digits, and 10% an extreme value.
        const double kind = std::uniform_real_distribution<double>(0, 1)(rng_);
        if (kind < 0.35) {
            return std::to_string(Pick(1, 9));
        }
        if (kind < 0.55) {
            // An empty text stands for a coefficient left unwritten, as in "X^2"; callers that add
            // no letter must put in a number themselves.
            return "";
        }
        if (kind < 0.75) {
            return std::to_string(Pick(0, 9)) + "." + std::to_string(Pick(1, 99));
        }
        if (kind < 0.9) {
            std::string digits = "0.";
            for (int i = Pick(1, 6); i > 0; --i) {
                // The digits may all be 0, so a text such as "0.000" and with it a term of zero
                // weight can occur.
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
            // A constant term with neither letter nor number would leave a bare sign, or nothing,
            // in the text, so it gets a number from 1 to 20.
            if (shape.empty() && c.empty()) {
                c = std::to_string(Pick(1, 20));
            }
            // Only the first term may go without a sign. Later ones need it as the separator,
            // since "2X" and "3Y" would otherwise run together as "2X3Y".
            text += (text.empty() ? Pick({"", "-", "+"}) : Pick({"+", "-"})) + c + shape;
        }
        return text;
    }

    // Gives both squares the sign that suits the sense: a minimum gets the form 2X^2+3Y^2, a
    // maximum -2X^2-3Y^2. The mixed term stays between 0.1 and 0.5, small beside squares with
    // coefficients of 1 or more.
    std::string WellPosed(bool maximize) {
        std::string text = std::string(maximize ? "-" : "") + Coefficient() + "X^2" +
                           (maximize ? "-" : "+") + Coefficient() + "Y^2";
        if (Chance(0.4)) {
            text += Pick({"+", "-"}) + ("0." + std::to_string(Pick(1, 5))) + Pick({"XY", "YX"});
        }
        for (const char* shape : {"X", "Y", ""}) {
            // Each of the linear terms and the constant is added on its own chance, so all three
            // or none may appear.
            if (Chance(0.7)) {
                text += Pick({"+", "-"}) + std::to_string(Pick(1, 12)) + shape;
            }
        }
        return text;
    }

    // Builds one side of a constraint from one to three terms of degree 1 or 0. The constant may
    // be 0 here, unlike in Objective, and the first term never gets a plus sign.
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
        // About one line in ten is a side with no relation, so that input which is no inequality
        // also reaches both engines.
        if (Chance(0.1)) {
            return Side();
        }
        return Side() + Pick({"<=", ">=", "<", ">", "=<", "=>"}) + Side();
    }

    std::string Number() {
        // Mixes plain numbers with less usual ways of writing them, such as "+.5", "3." and "-0";
        // the last can bring a negative zero into a run.
        return Pick({"0", "1", "-1", "2", "-3", "0.5", "1.5", "-2", "+.5", "-0", "3.", "-0.000001",
                     "0.3333333", "-2.7182818", "4.25", "-5"});
    }

    std::mt19937 rng_;
};

// Puts the whole task on one line for the failure label, including the constraints that are empty.
std::string Describe(const Task& task) {
    std::string text = "F=" + task.objective;
    for (const std::string& line : task.constraints) {
        text += " | " + line;
    }
    return text + " | X0=" + task.x0 + " Y0=" + task.y0 + " eps=" + task.accuracy +
           " K=" + task.constant + (task.maximize ? " max" : " min");
}

// The endings the random tasks must each reach at least once: a refusal of either kind, the
// stopping rule, divergence, a bound of either kind, a fault of either kind.
enum class EndingGroup { Refused, Converged, Diverged, Bound, Cancelled, Fault };

EndingGroup GroupOf(EndingReason reason) {
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // here when a reason is added. The return after it serves only values outside the listed ones.
    switch (reason) {
    case EndingReason::InputRefused:
    case EndingReason::StartOutside:
        return EndingGroup::Refused;
    case EndingReason::Converged:
        return EndingGroup::Converged;
    case EndingReason::Diverged:
        return EndingGroup::Diverged;
    case EndingReason::IterationBound:
    case EndingReason::TermBound:
        return EndingGroup::Bound;
    case EndingReason::Cancelled:
        return EndingGroup::Cancelled;
    case EndingReason::ArithmeticFault:
    case EndingReason::OutOfMemory:
        return EndingGroup::Fault;
    }
    return EndingGroup::Fault;
}

TEST(EngineComparisonRandom, ThreeHundredTasksGiveTheSameRuns) {
    RandomTask tasks(20261215);
    std::map<int, int> outcomes;
    int penalised = 0;
    int long_runs = 0;
    for (int i = 0; i < 320; ++i) {
        // Mostly tasks whose start point is inside, as those run the iteration.
        const bool penalisedTask = i % 8 == 0;
        Task task = penalisedTask ? tasks.NextPenalised() : tasks.Next();
        // Draws again, up to 30 times, while the task is refused. Every twentieth round keeps its
        // first draw whatever it is, which leaves room for refusals in the mix.
        for (int retry = 0; retry < 30 && i % 20 != 0; ++retry) {
            SolveOptions once;
            // One iteration is enough to tell a refusal from a task that runs, so the trial solve
            // stays cheap.
            once.maxIterations = 1;
            once.engine = SolveEngineKind::Literal;
            if (GroupOf(Solve(task, once).ending.reason) != EndingGroup::Refused) {
                break;
            }
            task = penalisedTask ? tasks.NextPenalised() : tasks.Next();
        }
        // Of the 320 rounds, 40 use a penalised task: 10 of them, where i divides by 32, may run
        // 1000 iterations and the other 30 up to 300. The remaining rounds stop at 150.
        const auto run =
            ExpectSameRun(task, "random task " + std::to_string(i) + ": " + Describe(task),
                          penalisedTask ? (i % 32 == 0 ? 1000 : 300) : 150);
        ++outcomes[static_cast<int>(GroupOf(run.ending.reason))];
        // Penalties are appended to the objective, so a last row with more terms than the first
        // shows that at least one was added. A refused run may have no rows, hence the check
        // before back() and front().
        if (!run.history.rows.empty() &&
            run.history.rows.back().objectiveTerms > run.history.rows.front().objectiveTerms) {
            ++penalised;
        }
        if (run.history.rows.size() > 20) {
            ++long_runs;
        }
    }
    // The mix the generator is meant to give: every ending, penalties, long runs.
    for (const EndingGroup group :
         {EndingGroup::Refused, EndingGroup::Converged, EndingGroup::Diverged, EndingGroup::Bound,
          EndingGroup::Fault}) {
        // A group that never came up is created with 0 by the map's operator[] and so fails the
        // check. Cancelled is not in the list because these runs are given no cancel point.
        EXPECT_GE(outcomes[static_cast<int>(group)], 1) << static_cast<int>(group);
    }
    // The 40 rounds of NextPenalised need not all append a penalty; ordinary tasks that leave a
    // constraint count here too.
    EXPECT_GE(penalised, 40);
    EXPECT_GE(long_runs, 10);
}

} // namespace
} // namespace gradijent
