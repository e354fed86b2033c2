/*
 * Checks how a finished penalty study is judged and put into words. Most tests build the study by
 * hand from short sketches, so the picks of BestTradeOff and DivergesFrom depend on chosen numbers
 * and not on a solver. Others run StudyPenaltyConstant on small tasks and look for phrases in the
 * StudySummary text. Both picks are indexes into the study's rows in list order, or no value when
 * no row qualifies.
 */
#include "analysis/study/study_summary.hpp"

#include "analysis/study/study_constants.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gradijent {
namespace {

// A row as the study would make it, with only what the summary reads.
struct Sketch {
    long long constant;
    StudyEnding ending;
    long iterations;
    // Whole numbers keep the products in the tables easy to check by hand: 20000 stands for a
    // distance of 0.02.
    int distanceMillionths; // from the true optimum
};

PenaltyStudy Study(bool maximize, const std::vector<Sketch>& sketches) {
    PenaltyStudy study;
    study.task.maximize = maximize;
    study.reference = ReferenceTask{};
    study.optimum.status = ReferenceStatus::Optimum;
    for (const Sketch& s : sketches) {
        StudyRow row;
        row.constant = s.constant;
        row.ending = s.ending;
        row.iterationCount = s.iterations;
        // Set for diverged and bounded rows too, so that in these tables a row is passed over for
        // its ending or its sign, not for a missing point.
        row.hasPoint = true;
        row.penaltiesUsed = true;
        // The conversion comes before the division; in integers, 6000 / 1000000 would be 0 and the
        // distances here would all tie.
        row.distance = Extended(s.distanceMillionths) / 1000000;
        study.rows.push_back(row);
    }
    return study;
}

constexpr auto C = StudyEnding::Converged;
constexpr auto D = StudyEnding::Diverged;
constexpr auto B = StudyEnding::Bound;

// The first case compares 30 * 0.02 = 0.6 with 10 * 0.006 = 0.06, so index 1 wins. In the second,
// 3 * 1000 = 3000 millionths beats 40 * 100 = 4000, although the other run ends ten times nearer.
// An exact hit has product 0 and wins whatever its iterations.
TEST(StudySummary, BestTradeOffIsTheLeastDistanceTimesIterations) {
    const struct {
        const char* name;
        bool maximize;
        std::vector<Sketch> rows;
        std::optional<std::size_t> best;
    } cases[] = {
        {"nearer and fewer wins", true, {{-1, C, 30, 20000}, {-10, C, 10, 6000}}, 1},
        {"ten times nearer is worth ten times the iterations",
         true,
         {{-1, C, 3, 1000}, {-10, C, 40, 100}},
         0},
        {"ties go to fewer iterations", true, {{-1, C, 10, 100}, {-10, C, 5, 200}}, 1},
        {"then to the smaller |K|", true, {{-100, C, 5, 100}, {-10, C, 5, 100}}, 1},
        {"a diverged run is never best", true, {{-1, D, 2, 1}, {-10, C, 50, 50000}}, 1},
        {"a run stopped by a bound is never best", false, {{1, B, 9, 1}, {10, C, 9, 900}}, 1},
        {"a wrong sign is never best", true, {{5, C, 1, 1}, {0, C, 1, 1}, {-5, C, 9, 900}}, 2},
        {"for min the positive K", false, {{-5, C, 1, 1}, {5, C, 9, 900}}, 1},
        {"nothing converged", true, {{-1, D, 2, 1}, {-10, B, 2, 1}}, std::nullopt},
        {"an exact hit", true, {{-1, C, 30, 0}, {-10, C, 2, 1}}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BestTradeOff(Study(c.maximize, c.rows)), c.best) << c.name;
    }
}

// The order that counts is that of |K|, not of the list: with -1000, -1, -100 the answer is index
// 2, since -100 and -1000 diverge and -1 does not. A smaller K that diverges below a converged one
// is not the start, and a converged largest K leaves no answer.
TEST(StudySummary, DivergesFromTheSmallestKAfterWhichAllDiverge) {
    const struct {
        const char* name;
        bool maximize;
        std::vector<Sketch> rows;
        std::optional<std::size_t> from;
    } cases[] = {
        {"the two largest",
         true,
         {{-1, C, 9, 1}, {-10, C, 9, 1}, {-100, D, 9, 1}, {-1000, D, 9, 1}},
         2},
        {"the list out of order", true, {{-1000, D, 9, 1}, {-1, C, 9, 1}, {-100, D, 9, 1}}, 2},
        {"a converged largest", true, {{-1, D, 9, 1}, {-10, C, 9, 1}}, std::nullopt},
        {"every one", false, {{1, D, 9, 1}, {10, D, 9, 1}}, 0},
        {"none", false, {{1, C, 9, 1}, {10, C, 9, 1}}, std::nullopt},
        {"the wrong sign does not count", true, {{-1, C, 9, 1}, {100, D, 9, 1}}, std::nullopt},
        {"scattered", false, {{1, D, 9, 1}, {10, C, 9, 1}, {100, D, 9, 1}}, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DivergesFrom(Study(c.maximize, c.rows)), c.from) << c.name;
    }
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(StudySummary, TheSentenceNamesTheBestAndTheDivergence) {
    // The diverged K=-100 has the least product, 4 * 9 = 36 millionths, yet K=-10 with 60000 must
    // be named, as it converged.
    const PenaltyStudy study =
        Study(true, {{-1, C, 30, 20000}, {-10, C, 10, 6000}, {-100, D, 4, 9}, {-1000, D, 3, 9}});
    const std::string text = StudySummary(study);
    EXPECT_TRUE(Contains(text, "Najbolji kompromis je K=-10:")) << text;
    EXPECT_TRUE(Contains(text, "broj iteracija 10")) << text;
    EXPECT_TRUE(Contains(text, "Od K=-100 nadalje postupak divergira.")) << text;
    EXPECT_FALSE(Contains(text, "znak kazne:")) << text;
}

TEST(StudySummary, TheSentenceOfARealStudyWithAWrongSign) {
    const Task task{"-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", "-10", true};
    // The free maximum (2, 3) breaks X+Y<=3, so the penalty has work to do; K=1 is the wrong sign
    // for max.
    const PenaltyStudy study = StudyPenaltyConstant(task, {-1, 1, -10});
    const std::string text = StudySummary(study);
    EXPECT_TRUE(Contains(text, "K=1 nema znak kazne: za max K mora biti negativno.")) << text;
    const auto best = BestTradeOff(study);
    // Stops the test here if there is no best row, since the lines below dereference it.
    ASSERT_TRUE(best.has_value());
    EXPECT_NE(study.rows[*best].constant, 1);
    EXPECT_TRUE(
        Contains(text, "Najbolji kompromis je K=" + std::to_string(study.rows[*best].constant)))
        << text;
}

TEST(StudySummary, SpecialStudies) {
    // The start (5, 5) already breaks X+Y<=1, and the summary has to say the task was refused.
    const Task outside{"X^2+Y^2", {"X+Y<=1"}, "5", "5", "0.1", "1", false};
    const std::string refused = StudySummary(StudyPenaltyConstant(outside, {1, 10}));
    EXPECT_TRUE(Contains(refused, "odbijen")) << refused;

    // From (0, 0) the maximum (1, 2) is reached without touching X+Y<=10.
    const Task inside{"-X^2-Y^2+2X+4Y+1", {"X+Y<=10"}, "0", "0", "0.1", "1", true};
    const std::string unused = StudySummary(StudyPenaltyConstant(inside, {-1, -10}));
    EXPECT_TRUE(Contains(unused, "nije naruseno")) << unused;

    EXPECT_FALSE(StudySummary(PenaltyStudy{}).empty());
    // For max neither 1 nor 0 is negative, so even the converged row with K=0 cannot be the best.
    const std::string none = StudySummary(Study(true, {{1, D, 2, 9}, {0, C, 2, 9}}));
    EXPECT_TRUE(Contains(none, "nema nijednog K sa znakom kazne")) << none;
    for (const char c : refused + unused) {
        EXPECT_LT(static_cast<unsigned char>(c), 128);
    }
}

} // namespace
} // namespace gradijent
