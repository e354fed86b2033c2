// The bounds that keep a careless or hostile task from running for hours: the number of
// terms of a line, the number of terms of the penalised objective, cancel inside one long
// step, and running out of memory.
#include "solver/input_check.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace gradijent {
namespace {

using test::TaskWith;
using Lines = std::vector<std::string>;

// n terms: the first written as given, each later one as "+" term.
std::string Repeated(const std::string& term, std::size_t n) {
    std::string text = term;
    for (std::size_t i = 1; i < n; ++i) {
        text += "+" + term;
    }
    return text;
}

// n copies of a term that carries its own sign, laid end to end.
std::string Signed(const std::string& term, std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
        text += term;
    }
    return text;
}

struct LimitRow {
    const char* name;
    std::string objective;
    Lines constraints;
    std::string message; // "" when the task passes the check
};

class TermLimit : public ::testing::TestWithParam<LimitRow> {};

TEST_P(TermLimit, LongLinesAreRefusedBeforeAnythingIsParsed) {
    const LimitRow& row = GetParam();
    const Task task = TaskWith(row.objective, row.constraints, "0", "0", "0.1", "1", true);
    const auto refusal = CheckTaskInput(task);
    EXPECT_EQ(refusal ? SolverMessageText(refusal->message, refusal->constraint) : "", row.message);
    if (!row.message.empty()) {
        const auto run = Solve(task);
        EXPECT_EQ(run.ending.reason, EndingReason::InputRefused);
        EXPECT_EQ(run.messages, Lines{row.message});
        EXPECT_TRUE(run.log.empty());
    }
}

const std::string kObjectiveTooLong = "Funkcija cilja ima previse clanova (najvise 1000).";

INSTANTIATE_TEST_SUITE_P(
    Rows, TermLimit,
    ::testing::Values(
        LimitRow{"objective_at_the_limit", Repeated("X^2", 1000), {"X<=1"}, ""},
        LimitRow{"objective_over_the_limit", Repeated("X^2", 1001), {"X<=1"}, kObjectiveTooLong},
        LimitRow{"objective_signed_terms", Signed("-2XY", 1001), {"X<=1"}, kObjectiveTooLong},
        // An exponent's sign starts no term.
        LimitRow{"exponent_signs_are_not_terms", Repeated("X^+2", 1000), {"X<=1"}, ""},
        LimitRow{"constraint_at_the_limit", "X", {Repeated("X", 63) + "<=1"}, ""},
        LimitRow{"constraint_over_the_limit",
                 "X",
                 {"X<=1", Repeated("Y", 65) + "<=1"},
                 "Ogranicenje 2 ima previse clanova (najvise 64)."},
        // Both sides count.
        LimitRow{"both_sides_count",
                 "X",
                 {Repeated("X", 32) + ">=" + Signed("-1", 33)},
                 "Ogranicenje 1 ima previse clanova (najvise 64)."},
        LimitRow{"constraint_sides_at_the_limit",
                 "X",
                 {Repeated("X", 32) + "=<" + Signed("-1", 32)},
                 ""},
        // A wrongly written line keeps its own message.
        LimitRow{"invalid_before_long",
                 "X",
                 {Repeated("X", 70) + "<=1<=2"},
                 "Ogranicenje 1 nije ispravno zapisano!\rDozvoljeni clanovi su: a, aX, aY; "
                 "relacije: <, >, <=, >=."}),
    [](const ::testing::TestParamInfo<LimitRow>& info) { return std::string(info.param.name); });

// A run whose constraint stays violated: every iteration appends three terms of a penalty
// of constant 0.
Task GrowingRun() {
    return TaskWith("-2X^2-1X+1Y", {"Y<=1"}, "0", "0", "0", "0", true);
}

TEST(TermBound, EndsAsTheIterationBoundEnds) {
    SolveOptions options;
    options.maxTerms = 30;
    const auto byTerms = Solve(GrowingRun(), options);
    EXPECT_EQ(byTerms.ending.reason, EndingReason::TermBound);
    EXPECT_EQ(byTerms.ending.bound, 30);
    EXPECT_EQ(byTerms.messages,
              Lines{"Algoritam je prekinut kad je funkcija cilja narasla na vise od 30 clanova\r"
                    "jer uslov za kraj nije ispunjen."});
    EXPECT_EQ(byTerms.solution, "Algoritam prekinut !");
    EXPECT_EQ(byTerms.log.back(), "ALGORITAM PREKINUT !");
    const std::string iterations = byTerms.iterations;
    ASSERT_FALSE(iterations.empty());

    // The same ending after the same iterations as the iteration bound's, box aside.
    SolveOptions bound;
    bound.maxIterations = std::stol(iterations);
    const auto byIterations = Solve(GrowingRun(), bound);
    EXPECT_EQ(byIterations.ending.reason, EndingReason::IterationBound);
    EXPECT_EQ(byIterations.ending.bound, bound.maxIterations);
    EXPECT_EQ(byIterations.log, byTerms.log);
    EXPECT_EQ(byIterations.solution, byTerms.solution);
    EXPECT_EQ(byIterations.iterations, iterations);
}

TEST(TermBound, CountsTheTermsOfThePenalisedObjective) {
    EXPECT_EQ(SolveOptions().maxTerms, kDefaultMaxTerms);
    SolveOptions options;
    options.maxTerms = 300;
    options.maxIterations = 1000;
    const auto run = Solve(GrowingRun(), options);
    EXPECT_EQ(run.ending.reason, EndingReason::TermBound);
    // Y passes 1 in iteration 3, and from then on every iteration appends three terms to
    // the three of the objective: 303 after iteration 102, so iteration 103 is the last.
    EXPECT_EQ(run.iterations, "103");
}

// A constraint of 64 terms that stays violated: each penalty block has about 2,000 terms,
// so each step after the first runs over thousands of terms.
Task LongStepRun() {
    return TaskWith("-2X^2-1X+1Y", {Repeated("Y", 63) + "<=1"}, "0", "0", "0", "0", true);
}

// Polls with the iteration number; a second poll for the same iteration comes from inside
// a step, and the hook acts there. Once the iteration's boundary poll was answered, only
// the step itself can poll again.
struct InStepHook {
    std::vector<long> polls;
    bool InsideStep() const {
        return polls.size() >= 2 && polls.back() >= 1 && polls[polls.size() - 2] == polls.back();
    }
};

TEST(CancelInStep, TakesEffectInsideOneLongStep) {
    InStepHook hook;
    SolveOptions options;
    options.maxIterations = 5;
    options.cancelRequested = [&hook](long iteration) {
        hook.polls.push_back(iteration);
        return hook.InsideStep();
    };
    const auto run = Solve(LongStepRun(), options);
    EXPECT_EQ(run.ending.reason, EndingReason::Cancelled);
    ASSERT_TRUE(hook.InsideStep());
    EXPECT_EQ(run.messages, Lines{"Algoritam je prekinut na zahtjev korisnika."});
    EXPECT_EQ(run.solution, "Algoritam prekinut !");
    EXPECT_EQ(run.iterations, std::to_string(hook.polls.back()));
    EXPECT_EQ(run.log.back(), "ALGORITAM PREKINUT !");
}

TEST(CancelInStep, AShortRunIsPolledOncePerIteration) {
    std::vector<long> polls;
    SolveOptions options;
    options.maxIterations = 6;
    options.cancelRequested = [&polls](long iteration) {
        polls.push_back(iteration);
        return false;
    };
    Solve(TaskWith("X^2+2Y^2", {"X+Y<=10"}, "2", "1", "0", "1", false), options);
    EXPECT_EQ(polls, (std::vector<long>{1, 2, 3, 4, 5}));
}

TEST(OutOfMemory, EndsTheCommandLikeAFault) {
    InStepHook hook;
    SolveOptions options;
    options.maxIterations = 5;
    options.cancelRequested = [&hook](long iteration) -> bool {
        hook.polls.push_back(iteration);
        if (hook.InsideStep()) {
            throw std::bad_alloc();
        }
        return false;
    };
    const auto run = Solve(LongStepRun(), options);
    EXPECT_EQ(run.ending.reason, EndingReason::OutOfMemory);
    EXPECT_EQ(run.fault, std::optional<std::string>(SolverMessageText(SolverMessage::OutOfMemory)));
    EXPECT_EQ(run.fault, std::optional<std::string>("Nema dovoljno memorije za ovaj zadatak!"));
    EXPECT_EQ(run.ending.text, "Nema dovoljno memorije za ovaj zadatak!");
    EXPECT_FALSE(run.resultsWritten);
    EXPECT_EQ(run.solution, "");
}

} // namespace
} // namespace gradijent
