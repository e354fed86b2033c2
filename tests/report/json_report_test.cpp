/*
 * Solves small tasks and checks the JSON made from the finished runs. The report test path goes
 * from TaskWith through Solve and ReportEnding into JsonReport, while the history test takes the
 * run's history through HistoryJson, out to text and back through the parser. Expected values come
 * partly from literals and partly from the run itself, so the JSON must agree with what the solver
 * stored.
 */
#include "report/json_report.hpp"

#include "analysis/explain/ending_explanation.hpp"
#include "solver/solve.hpp"
#include "task_fixture.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace gradijent {
namespace {

using test::TaskWith;

// Solves the task and reports the solve, as the command-line companion does.
nlohmann::ordered_json SolvedReport(const Run& run) {
    return JsonReport(run, ReportEnding(run));
}

TEST(JsonReport, KeepsTheKeysInOrderAndTheNormalisedTexts) {
    // The task is typed carelessly on purpose, with small letters, blanks and an empty line before
    // the constraint. The report must show capitals without blanks, and the filled constraint
    // moved ahead of the empty one.
    const auto run = Solve(TaskWith("x^2+2y^2 ", {"", "  x+y<=10"}, "2", " 1", "10", "1", false));
    const nlohmann::ordered_json report = SolvedReport(run);

    std::vector<std::string> keys;
    for (const auto& item : report.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"fields", "messages", "fault", "log", "solution",
                                              "iterations", "reference", "explanation"}));
    EXPECT_EQ(report["fields"]["objective"], "X^2+2Y^2");
    EXPECT_EQ(report["fields"]["constraints"], (std::vector<std::string>{"X+Y<=10", ""}));
    EXPECT_EQ(report["fields"]["y0"], "1");
    EXPECT_EQ(report["fields"]["maximize"], false);
    EXPECT_EQ(report["log"].get<std::vector<std::string>>(), run.log);
    EXPECT_EQ(report["log"].size(), 21U);
    EXPECT_EQ(report["solution"], "(X,Y)=0.66667 ; -0.33333");
    EXPECT_EQ(report["iterations"], "1");
    EXPECT_TRUE(report["fault"].is_null());
}

// A refused solve writes no result text: the report says "" rather than a stale text.
TEST(JsonReport, ARefusedSolveHasEmptyResultsAndItsMessage) {
    // The start (5, 5) gives X+Y = 10, which breaks X+Y<=3, so the solve ends before it writes a
    // log line.
    const auto run = Solve(TaskWith("-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "5", "5", "0.001", "-10", true));
    const nlohmann::ordered_json report = SolvedReport(run);
    EXPECT_EQ(report["messages"],
              (std::vector<std::string>{"Pocetna tacka ne ispunjava ogranicenja!"}));
    EXPECT_EQ(report["solution"], "");
    EXPECT_EQ(report["iterations"], "");
    EXPECT_TRUE(report["log"].empty());
}

TEST(HistoryJson, GivesEveryPointExactlyAndTheCsvOfTheTable) {
    const auto run = Solve(TaskWith("-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", "-10", true));
    ASSERT_EQ(run.ending.reason, EndingReason::Converged);
    const IterationHistory& history = run.history;
    const nlohmann::ordered_json json = HistoryJson(history);

    EXPECT_EQ(json["objective"], "-X^2-Y^2+4X+6Y");
    // The right side is moved to the left, so X+Y<=3 is held as X+Y-3, and the places without a
    // constraint, up to four, read "N".
    EXPECT_EQ(json["constraints"], (std::vector<std::string>{"X+Y-3", "N", "N", "N"}));
    ASSERT_EQ(json["rows"].size(), history.rows.size());
    ASSERT_GT(history.rows.size(), 2U);
    // Through text and back: a reader of the JSON gets the stored Single values.
    const nlohmann::ordered_json reread = nlohmann::ordered_json::parse(JsonReportText(json));
    for (std::size_t i = 0; i < history.rows.size(); ++i) {
        const HistoryRow& row = history.rows[i];
        const auto& r = reread["rows"][i];
        EXPECT_EQ(r["k"], row.k);
        // A float widens to double exactly and the JSON text keeps the double, so casting back
        // must give the very same float; no tolerance is needed.
        EXPECT_EQ(static_cast<float>(r["x"].get<double>()), row.x) << i;
        EXPECT_EQ(static_cast<float>(r["y"].get<double>()), row.y) << i;
        EXPECT_EQ(static_cast<float>(r["value"].get<double>()), row.value) << i;
        EXPECT_EQ(static_cast<float>(r["step"].get<double>()), row.step) << i;
        EXPECT_EQ(r["left"], row.left);
        EXPECT_EQ(r["violated"], row.violated);
    }
    // The run converged, so its last point is the one it stopped at and did not leave.
    EXPECT_FALSE(reread["rows"].back()["left"].get<bool>());
    std::ostringstream csv;
    WriteHistoryCsv(history, csv);
    EXPECT_EQ(reread["csv"], csv.str());
}

} // namespace
} // namespace gradijent
