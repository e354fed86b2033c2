#include "analysis/check/working_chain.hpp"

#include "analysis/check/working_sheet.hpp"
#include "poly/numbers.hpp"
#include "solver/intake.hpp"
#include "solver/solve.hpp"
#include "solver/step_at.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gradijent {
namespace {

// The same Single to the bit (a -0 and a 0 are written apart), or both unknown.
::testing::AssertionResult SameNumber(const std::optional<float>& chain,
                                      const std::optional<float>& literal) {
    if (chain.has_value() != literal.has_value() ||
        (chain && std::bit_cast<std::uint32_t>(*chain) != std::bit_cast<std::uint32_t>(*literal))) {
        return ::testing::AssertionFailure()
               << "chain " << (chain ? NumberText(*chain) : "none") << ", texts "
               << (literal ? NumberText(*literal) : "none");
    }
    return ::testing::AssertionSuccess();
}

// A penalty appended on nearly every iteration: the objective grows by a block per row.
Run LongPenalisedRun() {
    return Solve(Task{"X^2+Y^2-10X-4Y", {"X+Y<=3"}, "0", "0", "0", "0.1", false});
}

// The run's numbers as a student copies them, with slips that send rows off the parsed
// terms: their own gradient and point, a gradient whose line the texts write in scientific
// notation, a point where F overflows, and a gradient beyond Single.
WorkingSheet SlippedWorking(const Run& run) {
    WorkingSheet sheet;
    for (const HistoryRow& row : run.history.rows) {
        sheet.rows.push_back(
            SheetRow{row.k,
                     {NumberText(row.x), NumberText(row.y), NumberText(row.value),
                      NumberText(row.gradX), NumberText(row.gradY), NumberText(row.step)}});
    }
    auto cell = [&sheet](long k, CheckColumn column) -> std::string& {
        return sheet.rows[static_cast<std::size_t>(k)].cells[static_cast<std::size_t>(column)];
    };
    cell(10, CheckColumn::GradX) = "1.5";
    cell(20, CheckColumn::X) = "0.75";
    cell(30, CheckColumn::GradY) = "3e37";
    cell(40, CheckColumn::X) = "1e30";
    cell(50, CheckColumn::GradX) = "1e39";
    cell(51, CheckColumn::GradX) = "";
    return sheet;
}

// The chain on the parsed blocks gives, row by row, what one step of the method gives on
// the objective text grown by every row's penalty, texts and numbers alike.
TEST(WorkingChain, ALongPenalisedWorkingGivesTheStepsOnTheTexts) {
    const gradijent::Run run = LongPenalisedRun();
    ASSERT_GT(run.history.rows.size(), 60U);
    const WorkingSheet sheet = SlippedWorking(run);
    const long count = static_cast<long>(run.history.rows.size());
    const std::vector<ChainRow> chain = OwnChain(run, sheet, count);
    ASSERT_EQ(chain.size(), static_cast<std::size_t>(count));

    WorkingTask task;
    FillWorkingTask(run.task, task);
    std::string objective = run.history.objectiveText;
    long appended = 0;
    for (long k = 0; k < count; ++k) {
        SCOPED_TRACE("k=" + std::to_string(k));
        const ChainRow& row = chain[static_cast<std::size_t>(k)];
        const ChainTexts texts = ChainRowTexts(run, chain, k);
        EXPECT_EQ(texts.objective, objective);
        if (!row.x || !row.y) {
            EXPECT_TRUE(row.penalty.empty());
            continue;
        }
        auto given = [&](CheckColumn column) {
            return Unfaulted([&] { return GivenSingle(sheet, k, column); });
        };
        StepRequest request;
        request.objective = objective;
        request.x = *row.x;
        request.y = *row.y;
        request.maximize = run.history.maximize;
        request.penalties = k > 0 ? &task : nullptr;
        request.move = false;
        request.gradX = given(CheckColumn::GradX);
        request.gradY = given(CheckColumn::GradY);
        const IterationStep literal = StepAt(request);
        EXPECT_TRUE(SameNumber(row.ownValue, literal.value));
        EXPECT_EQ(row.penalty, literal.penalty);
        EXPECT_EQ(texts.objectiveAfter, objective + literal.penalty);
        EXPECT_TRUE(SameNumber(row.ownGradX, literal.gradX));
        EXPECT_TRUE(SameNumber(row.ownGradY, literal.gradY));
        if (row.gradX && row.gradY) {
            EXPECT_TRUE(SameNumber(row.ownStep, literal.step));
            ASSERT_EQ(row.sums.has_value(), literal.sums.has_value());
            if (row.sums) {
                EXPECT_TRUE(SameNumber(row.sums->a, literal.sums->a));
                EXPECT_TRUE(SameNumber(row.sums->b, literal.sums->b));
            }
            EXPECT_EQ(texts.lineX, literal.lineX);
            EXPECT_EQ(texts.lineY, literal.lineY);
            EXPECT_EQ(texts.lineText, literal.lineText);
        }
        if (literal.fault) {
            EXPECT_FALSE(row.fault.empty());
        }
        appended += literal.penalty.empty() ? 0 : 1;
        objective += literal.penalty;
    }
    // The working went on past every slip (the last point has no step of the run's own),
    // and the objective grew on most rows.
    EXPECT_TRUE(chain[static_cast<std::size_t>(count - 2)].ownStep.has_value());
    EXPECT_GT(appended, count / 2);
}

} // namespace
} // namespace gradijent
