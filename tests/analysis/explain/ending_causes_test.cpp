/*
 * Checks the small decisions behind the advice on a failed run: whether the penalty constant works
 * against the sense, is zero, or how it reads with the other sign. They need only the constant and
 * the sense, so tasks are built with these two fields and never solved. The last test fills a run
 * by hand.
 */
#include "analysis/explain/ending_causes.hpp"

#include <gtest/gtest.h>

namespace gradijent {
namespace {

// The other fields stay at their defaults, so the result is no solvable task.
Task WithConstant(const std::string& constant, bool maximize) {
    Task task;
    task.constant = constant;
    task.maximize = maximize;
    return task;
}

// K*g^2 is appended for both senses: it punishes for max when negative, for min when
// positive, and K=0 punishes nothing.
TEST(EndingCauses, SignOfTheConstant) {
    struct Row {
        const char* constant;
        bool maximize;
        bool against;
        bool zero;
        const char* opposite;
    };
    // The sign is turned in the text, not in the number: +3 becomes -3 and 0.0 becomes -0.0.
    const Row rows[] = {
        {"10", true, true, false, "-10"},    {"-10", true, false, false, "10"},
        {"+3", true, true, false, "-3"},     {"0", true, false, true, "-0"},
        {"0.0", false, false, true, "-0.0"}, {"-1", false, true, false, "1"},
        {"1", false, false, false, "-1"},
    };
    for (const Row& row : rows) {
        const Task task = WithConstant(row.constant, row.maximize);
        EXPECT_EQ(SignWorksAgainst(task), row.against) << row.constant;
        EXPECT_EQ(ConstantIsZero(task), row.zero) << row.constant;
        EXPECT_EQ(OppositeSign(row.constant), row.opposite) << row.constant;
    }
    EXPECT_EQ(OppositeSign(""), "");
}

TEST(EndingCauses, NoOptimumForEitherSense) {
    EXPECT_EQ(NoOptimumLine(WithConstant("1", true)),
              "Zadatak nema konacan maksimum: funkcija cilja na dopustivoj oblasti raste bez "
              "granice, pa ni druga pocetna tacka ni druga konstanta kazne ne daju rjesenje.");
    EXPECT_EQ(NoOptimumLine(WithConstant("1", false)),
              "Zadatak nema konacan minimum: funkcija cilja na dopustivoj oblasti opada bez "
              "granice, pa ni druga pocetna tacka ni druga konstanta kazne ne daju rjesenje.");
}

// Without an appended penalty neither K=0 nor a wrong sign is the cause.
TEST(EndingCauses, NoPenaltyNoCause) {
    gradijent::Run run;
    run.task = WithConstant("0", true);
    // Three points but no penalty text: the history alone must not suggest a cause.
    run.history.rows.resize(3);
    EXPECT_TRUE(PenaltyCause(run).empty());
    run.task = WithConstant("5", true);
    EXPECT_TRUE(PenaltyCause(run).empty());
}

} // namespace
} // namespace gradijent
