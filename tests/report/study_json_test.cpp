/*
 * Runs a penalty study over several constants and compares its JSON array with the study's rows,
 * one object for each row in the same order. The row's own text functions supply the expected
 * values, so the numbers are never formatted a second time here.
 */
#include "report/study_json.hpp"

#include "analysis/study/study_constants.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gradijent {
namespace {

TEST(StudyJson, OneObjectPerRowWithTheRowsTexts) {
    const Task textbook{"-X^2-Y^2+4X+6Y", {"X+Y<=3"}, "0", "0", "0.001", "-10", true};
    const Task outside{"X^2+Y^2", {"X+Y<=1"}, "5", "5", "0.1", "1", false};
    // The first task starts inside its constraint, as 0+0 <= 3; the second starts outside, as 5+5
    // > 1. Rows with and without results can so go through the same checks.
    for (const auto& [task, constants] :
         {std::pair{textbook, std::vector<long long>{-1, 1, -10000}},
          std::pair{outside, DefaultStudyConstants(false)}}) {
        const PenaltyStudy study = StudyPenaltyConstant(task, constants);
        const nlohmann::ordered_json json = StudyRowsJson(study);
        ASSERT_TRUE(json.is_array());
        ASSERT_EQ(json.size(), study.rows.size());
        for (std::size_t i = 0; i < study.rows.size(); ++i) {
            const StudyRow& row = study.rows[i];
            const auto& item = json[i];
            std::vector<std::string> keys;
            for (const auto& [key, value] : item.items()) {
                keys.push_back(key);
            }
            EXPECT_EQ(keys, (std::vector<std::string>{"constant", "ending", "iterations",
                                                      "solution", "f", "violation", "distance"}));
            EXPECT_EQ(item["constant"], row.constant);
            EXPECT_EQ(item["ending"], StudyEndingName(row.ending));
            EXPECT_EQ(item["iterations"], row.iterations);
            EXPECT_EQ(item["solution"], row.solution);
            // A value the row lacks is null in the JSON but an empty text in the row, so null is
            // read as "" before comparing.
            const auto text = [](const nlohmann::ordered_json& v) {
                return v.is_null() ? std::string() : v.get<std::string>();
            };
            EXPECT_EQ(text(item["f"]), row.FText());
            EXPECT_EQ(text(item["violation"]), row.ViolationText());
            EXPECT_EQ(text(item["distance"]), row.DistanceText());
            EXPECT_EQ(item["distance"].is_null(), !row.distance.has_value());
        }
    }
}

} // namespace
} // namespace gradijent
