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

using test::TaskWindowWith;
using Field = TaskWindow::Field;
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
    MemoryWindow window =
        TaskWindowWith(row.objective, row.constraints, "0", "0", "0.1", "1", true);
    EXPECT_EQ(CheckTaskInput(window), row.message);
    if (!row.message.empty()) {
        EXPECT_EQ(IzracunajClick(window), SolveOutcome::Refused);
        EXPECT_EQ(window.messages, Lines{row.message});
        EXPECT_TRUE(window.log.empty());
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

// The run of the issue: the constraint stays violated and every iteration appends three
// terms of a penalty of constant 0.
MemoryWindow GrowingRun() {
    return TaskWindowWith("-2X^2-1X+1Y", {"Y<=1"}, "0", "0", "0", "0", true);
}

TEST(TermBound, EndsAsTheIterationBoundEnds) {
    MemoryWindow byTerms = GrowingRun();
    SolveOptions options;
    options.maxTerms = 30;
    EXPECT_EQ(IzracunajClick(byTerms, options), SolveOutcome::Stopped);
    EXPECT_EQ(byTerms.messages,
              Lines{"Algoritam je prekinut kad je funkcija cilja narasla na vise od 30 clanova\r"
                    "jer uslov za kraj nije ispunjen."});
    EXPECT_EQ(byTerms.FieldText(Field::Edit2), "Algoritam prekinut !");
    EXPECT_EQ(byTerms.log.back(), "ALGORITAM PREKINUT !");
    const std::string iterations = byTerms.FieldText(Field::Edit7);
    ASSERT_FALSE(iterations.empty());

    // The same ending after the same iterations as the iteration bound's, box aside.
    MemoryWindow byIterations = GrowingRun();
    SolveOptions bound;
    bound.maxIterations = std::stol(iterations);
    EXPECT_EQ(IzracunajClick(byIterations, bound), SolveOutcome::Stopped);
    EXPECT_EQ(byIterations.log, byTerms.log);
    EXPECT_EQ(byIterations.FieldText(Field::Edit2), byTerms.FieldText(Field::Edit2));
    EXPECT_EQ(byIterations.FieldText(Field::Edit7), iterations);
}

TEST(TermBound, CountsTheTermsOfThePenalisedObjective) {
    EXPECT_EQ(SolveOptions().maxTerms, kDefaultMaxTerms);
    MemoryWindow window = GrowingRun();
    SolveOptions options;
    options.maxTerms = 300;
    options.maxIterations = 1000;
    EXPECT_EQ(IzracunajClick(window, options), SolveOutcome::Stopped);
    // Y passes 1 in iteration 3, and from then on every iteration appends three terms to
    // the three of the objective: 303 after iteration 102, so iteration 103 is the last.
    EXPECT_EQ(window.FieldText(Field::Edit7), "103");
}

// A constraint of 64 terms that stays violated: each penalty block has about 2,000 terms,
// so each step after the first runs over thousands of terms.
MemoryWindow LongStepRun() {
    return TaskWindowWith("-2X^2-1X+1Y", {Repeated("Y", 63) + "<=1"}, "0", "0", "0", "0", true);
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
    MemoryWindow window = LongStepRun();
    InStepHook hook;
    SolveOptions options;
    options.maxIterations = 5;
    options.cancelRequested = [&hook](long iteration) {
        hook.polls.push_back(iteration);
        return hook.InsideStep();
    };
    EXPECT_EQ(IzracunajClick(window, options), SolveOutcome::Cancelled);
    ASSERT_TRUE(hook.InsideStep());
    EXPECT_EQ(window.messages, Lines{"Algoritam je prekinut na zahtjev korisnika."});
    EXPECT_EQ(window.FieldText(Field::Edit2), "Algoritam prekinut !");
    EXPECT_EQ(window.FieldText(Field::Edit7), std::to_string(hook.polls.back()));
    EXPECT_EQ(window.log.back(), "ALGORITAM PREKINUT !");
}

TEST(CancelInStep, AShortRunIsPolledOncePerIteration) {
    MemoryWindow window = TaskWindowWith("X^2+2Y^2", {"X+Y<=10"}, "2", "1", "0", "1", false);
    std::vector<long> polls;
    SolveOptions options;
    options.maxIterations = 6;
    options.cancelRequested = [&polls](long iteration) {
        polls.push_back(iteration);
        return false;
    };
    IzracunajClick(window, options);
    EXPECT_EQ(polls, (std::vector<long>{1, 2, 3, 4, 5}));
}

TEST(OutOfMemory, EndsTheCommandLikeAFault) {
    MemoryWindow window = LongStepRun();
    window.SetFieldText(Field::Edit2, "earlier");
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
    EXPECT_EQ(IzracunajClick(window, options), SolveOutcome::Faulted);
    EXPECT_EQ(window.fault, std::optional<std::string>(kOutOfMemoryText));
    EXPECT_EQ(window.FieldText(Field::Edit2), "earlier");
}

} // namespace
} // namespace gradijent
