// The ending a run carries: its reason and the data that reason needs, so that a reader
// never has to guess a reason from the text of a box.
#include "analysis/explain/ending_explanation.hpp"
#include "solver/run.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace gradijent {
namespace {

using test::TaskWith;
using test::WithText;
using test::WorkedExample;

// n terms: the first written as given, each later one as "+" term.
std::string Repeated(const std::string& term, std::size_t n) {
    // The first term is placed before the loop, so n = 0 still gives one term. Repeated("Y", 3) is
    // "Y+Y+Y".
    std::string text = term;
    for (std::size_t i = 1; i < n; ++i) {
        text += "+" + term;
    }
    return text;
}

// A constraint of 64 terms that stays violated: every penalty block has about 2,000 terms,
// so a run passes the default bound on the terms within a few iterations.
Task FastGrowingTask() {
    // 63 copies of Y and the constant 1 make the 64 terms; a square of 64 terms has 64 squares and
    // 2016 cross products, 2080 in all. The start (0,0) is allowed, but the first step already
    // leaves the region: the gradient is (-1,1) and |h| is 0.5, giving (-0.5,0.5), where the left
    // side is 31.5. Accuracy 0 keeps the run from ending while F still changes.
    return TaskWith("-2X^2-1X+1Y", {Repeated("Y", 63) + "<=1"}, "0", "0", "0", "0", true);
}

// Rows are brace-initialised by position, so the order of these members matters. A row that gives
// just a name and a task runs with the default bounds and without a cancel request.
struct EndingRow {
    const char* name;
    Task task;
    long maxIterations = kDefaultMaxIterations;
    long maxTerms = kDefaultMaxTerms;
    bool cancelAtTwo = false;
    Ending expected{};
    bool box = true; // the ending's text is the last box the run showed
};

// Leaves the constraint, bound and fault at their defaults. Rows whose reason carries one of them
// set it afterwards, and for the others the test thereby checks that the run left these fields
// untouched.
Ending EndingWith(EndingReason reason, SolverMessage message, std::string text) {
    Ending ending;
    ending.reason = reason;
    ending.message = message;
    ending.text = std::move(text);
    return ending;
}

// Each row pairs a task that leads to one particular ending with the full ending expected from it.
// Inside the texts, \r separates the lines of a box.
std::vector<EndingRow> Rows() {
    std::vector<EndingRow> rows;
    rows.push_back({"FieldEmpty", WithText(WorkedExample(), &Task::accuracy, ""),
                    kDefaultMaxIterations, kDefaultMaxTerms, false,
                    EndingWith(EndingReason::InputRefused, SolverMessage::FieldEmpty,
                               "Jedno ili vise polja za unos je prazno !\rUnesite podatke u sva "
                               "polja.")});
    {
        // The first constraint is well formed and the second has the term XY, so the expected
        // number 2 shows that the offending line is counted, starting from 1. The same number
        // appears in the text.
        EndingRow row{"SecondConstraintMalformed",
                      TaskWith("X^2", {"X<=1", "XY<=1"}, "0", "0", "1", "1", false)};
        row.expected = EndingWith(EndingReason::InputRefused, SolverMessage::ConstraintMalformed,
                                  "Ogranicenje 2 nije ispravno zapisano!\rDozvoljeni clanovi su: "
                                  "a, aX, aY; relacije: <, >, <=, >=.");
        row.expected.constraint = 2;
        rows.push_back(row);
    }
    {
        // At the start (2,1) the sum is 3, which breaks X+Y<=1, while X>=0 holds.
        EndingRow row{"StartOutsideTheFirstConstraint",
                      TaskWith("X^2+2Y^2", {"X+Y<=1", "X>=0"}, "2", "1", "10", "1", false)};
        row.expected = EndingWith(EndingReason::StartOutside, SolverMessage::StartOutside,
                                  "Pocetna tacka ne ispunjava ogranicenja!");
        row.expected.constraint = 1;
        rows.push_back(row);
    }
    {
        // The same start satisfies the first two constraints and breaks the third. The text is
        // identical to that of the row above, so the number in the ending is what tells the two
        // apart.
        EndingRow row{"StartOutsideOnlyTheThirdConstraint",
                      TaskWith("X^2+2Y^2", {"X>=0", "Y>=0", "X+Y<=1"}, "2", "1", "10", "1", false)};
        row.expected = EndingWith(EndingReason::StartOutside, SolverMessage::StartOutside,
                                  "Pocetna tacka ne ispunjava ogranicenja!");
        row.expected.constraint = 3;
        rows.push_back(row);
    }
    {
        // No box is shown on convergence, so FieldEmpty stands here as the message beside an empty
        // text and says nothing about the input. A reader has to look at the reason first.
        EndingRow row{"Converged", WorkedExample()};
        row.expected = EndingWith(EndingReason::Converged, SolverMessage::FieldEmpty, "");
        row.box = false;
        rows.push_back(row);
    }
    // Maximising a convex function doubles the point in each step: (1,1), (2,2), (4,4). F goes 2,
    // 8, 32, so the change grows from 6 to 24, which is what counts as divergence.
    rows.push_back({"Diverged", TaskWith("X^2+Y^2", {"X<=100"}, "1", "1", "0.001", "1", true),
                    kDefaultMaxIterations, kDefaultMaxTerms, false,
                    EndingWith(EndingReason::Diverged, SolverMessage::Diverged,
                               "Sa ovim parametrima zadatak DIVERGIRA jer\rprirastaj fc-ije "
                               "RASTE!")});
    {
        // With accuracy 0 the worked example is still changing after three iterations, so the
        // bound is reached before the end condition.
        EndingRow row{"IterationBound", WorkedExample("0"), 3};
        row.expected = EndingWith(EndingReason::IterationBound, SolverMessage::IterationBound,
                                  "Algoritam je prekinut nakon 3 iteracija\rjer uslov za kraj "
                                  "nije ispunjen.");
        row.expected.bound = 3;
        rows.push_back(row);
    }
    {
        // F rises by exactly 0.5 in each of the first three steps, through (-0.5,0.5) and (0,1) to
        // (-0.5,1.5), so the run neither converges nor diverges. The third point breaks Y<=1 and
        // penalties begin to lengthen the objective. The small constraint adds few terms at a
        // time, hence the low bound of 30.
        EndingRow row{"TermBound", TaskWith("-2X^2-1X+1Y", {"Y<=1"}, "0", "0", "0", "0", true),
                      kDefaultMaxIterations, 30};
        row.expected = EndingWith(EndingReason::TermBound, SolverMessage::TermBound,
                                  "Algoritam je prekinut kad je funkcija cilja narasla na vise "
                                  "od 30 clanova\rjer uslov za kraj nije ispunjen.");
        row.expected.bound = 30;
        rows.push_back(row);
    }
    {
        // The bound is written as 20000 instead of the constant, so a change of the default shows
        // up here and in the text.
        EndingRow row{"DefaultTermBound", FastGrowingTask()};
        row.expected = EndingWith(EndingReason::TermBound, SolverMessage::TermBound,
                                  "Algoritam je prekinut kad je funkcija cilja narasla na vise "
                                  "od 20000 clanova\rjer uslov za kraj nije ispunjen.");
        row.expected.bound = 20000;
        rows.push_back(row);
    }
    {
        // Accuracy 0 keeps the run alive until iteration 2, where the test's callback asks for the
        // cancel.
        EndingRow row{"Cancelled", WorkedExample("0"), kDefaultMaxIterations, kDefaultMaxTerms,
                      true};
        row.expected = EndingWith(EndingReason::Cancelled, SolverMessage::Cancelled,
                                  "Algoritam je prekinut na zahtjev korisnika.");
        rows.push_back(row);
    }
    // The linear objective has gradient (2,3), so dF/dh is the constant 13 and h divides by zero.
    // The start (0,0) of X^2+Y^2 is stationary, which gives 0/0. The third start is 1 followed by
    // 40 zeros, beyond the Single limit of about 3.4e38.
    const struct {
        const char* name;
        Task task;
        FaultKind fault;
        const char* text;
    } faults[] = {
        {"DivisionByZero", TaskWith("2X+3Y", {"X<=10"}, "0", "0", "0.01", "1", true),
         FaultKind::DivisionByZero, "Floating point division by zero"},
        {"InvalidOperation", TaskWith("X^2+Y^2", {"X<=10"}, "0", "0", "0.01", "1", false),
         FaultKind::InvalidOperation, "Invalid floating point operation"},
        {"Overflow", WithText(WorkedExample(), &Task::x0, "1" + std::string(40, '0')),
         FaultKind::Overflow, "Floating point overflow"},
    };
    // Message, constraint and bound stay at their defaults, since a fault is described by its kind
    // and text. The box flag also stays true, but the test looks at the reason first and does not
    // consult it for these rows.
    for (const auto& fault : faults) {
        EndingRow row{fault.name, fault.task};
        row.expected.reason = EndingReason::ArithmeticFault;
        row.expected.fault = fault.fault;
        row.expected.text = fault.text;
        rows.push_back(row);
    }
    return rows;
}

class RunEndingTable : public ::testing::TestWithParam<EndingRow> {};

// Runs the row under its own limits, compares the ending field by field, then checks that the
// ending agrees with what the run showed to the user.
TEST_P(RunEndingTable, CarriesItsReasonAndData) {
    const EndingRow& row = GetParam();
    SolveOptions options;
    options.maxIterations = row.maxIterations;
    options.maxTerms = row.maxTerms;
    if (row.cancelAtTwo) {
        // The callback receives the iteration number, so the request comes at a known point and
        // not by timing.
        options.cancelRequested = [](long iteration) { return iteration == 2; };
    }
    const auto run = Solve(row.task, options);
    EXPECT_EQ(run.ending.reason, row.expected.reason);
    EXPECT_EQ(run.ending.message, row.expected.message);
    EXPECT_EQ(run.ending.constraint, row.expected.constraint);
    EXPECT_EQ(run.ending.bound, row.expected.bound);
    EXPECT_EQ(run.ending.fault, row.expected.fault);
    EXPECT_EQ(run.ending.text, row.expected.text);
    // The limits are expected in the result whatever the ending, even when the input was refused
    // before an iteration began.
    EXPECT_EQ(run.limits, (SolveLimits{row.maxIterations, row.maxTerms}));
    // The text is the box the run showed last: a message, or the error box of a fault.
    if (row.expected.reason == EndingReason::ArithmeticFault) {
        EXPECT_EQ(run.fault, std::optional<std::string>(row.expected.text));
        EXPECT_TRUE(run.messages.empty());
    } else if (row.box) {
        // Guards the call of back(), which is undefined on an empty vector.
        ASSERT_FALSE(run.messages.empty());
        EXPECT_EQ(run.messages.back(), row.expected.text);
        EXPECT_FALSE(run.fault.has_value());
        // A message names its constraint or its bound through the one table of texts.
        const long number = row.expected.bound != 0 ? row.expected.bound : row.expected.constraint;
        // A start outside the region carries a constraint number that its box text does not
        // mention; that text is compared with the row above.
        if (row.expected.reason != EndingReason::StartOutside) {
            EXPECT_EQ(SolverMessageText(run.ending.message, number), run.ending.text);
        }
    } else {
        EXPECT_TRUE(run.messages.empty());
        EXPECT_FALSE(run.fault.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, RunEndingTable, ::testing::ValuesIn(Rows()),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks the bound against the constant and the limit against the literal 20000, so the wording
// searched for below cannot drift from the default unnoticed.
TEST(RunEndingExplanation, TheExplanationOfTheDefaultTermBoundNamesIt) {
    const auto run = Solve(FastGrowingTask());
    ASSERT_EQ(run.ending.reason, EndingReason::TermBound);
    ASSERT_EQ(run.ending.bound, kDefaultMaxTerms);
    const EndingReport report = ReportEnding(run);
    EXPECT_EQ(run.limits.maxTerms, 20000);
    std::string explanation;
    // Lines are joined with a newline, so the phrase searched for has to stand within one line of
    // the explanation.
    for (const std::string& line : report.explanation) {
        explanation += line + '\n';
    }
    EXPECT_NE(explanation.find("prerasla granicu od 20000 clanova"), std::string::npos)
        << explanation;
}

// The same task under a smaller bound must name 5000 and mention the default nowhere, which would
// fail if the explanation took its number from the constant.
TEST(RunEndingExplanation, TheExplanationOfAGivenTermBoundNamesThatBound) {
    SolveOptions options;
    options.maxTerms = 5000;
    const auto run = Solve(FastGrowingTask(), options);
    ASSERT_EQ(run.ending.reason, EndingReason::TermBound);
    EXPECT_EQ(run.ending.bound, 5000);
    std::string explanation;
    for (const std::string& line : ReportEnding(run).explanation) {
        explanation += line + '\n';
    }
    EXPECT_NE(explanation.find("prerasla granicu od 5000 clanova"), std::string::npos)
        << explanation;
    EXPECT_EQ(explanation.find("20000"), std::string::npos) << explanation;
}

} // namespace
} // namespace gradijent
