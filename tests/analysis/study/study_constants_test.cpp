/*
 * Checks the lists of constants K that a penalty study runs over: the default list for each sense,
 * the reading of a typed list, and the refusal text. Reading gives an optional, so one bad entry
 * loses the whole list, not just itself. The tests share no state and need no order.
 */
#include "analysis/study/study_constants.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gradijent {
namespace {

TEST(StudyConstants, DefaultListsPunishForMaxAndForMin) {
    EXPECT_EQ(DefaultStudyConstants(true), (std::vector<long long>{-1, -10, -100, -1000, -10000}));
    EXPECT_EQ(DefaultStudyConstants(false), (std::vector<long long>{1, 10, 100, 1000, 10000}));
    for (const bool maximize : {true, false}) {
        for (const long long k : DefaultStudyConstants(maximize)) {
            EXPECT_TRUE(HasPenaltySign(k, maximize)) << k;
            EXPECT_FALSE(HasPenaltySign(k, !maximize)) << k;
        }
    }
    EXPECT_FALSE(HasPenaltySign(0, true));
    EXPECT_FALSE(HasPenaltySign(0, false));
}

TEST(StudyConstants, ReadsCommaSeparatedIntegers) {
    const struct {
        const char* text;
        std::vector<long long> constants;
    } rows[] = {
        {"-1,-10,-100", {-1, -10, -100}},
        {" -1 , +10 ,0", {-1, 10, 0}},
        {"7", {7}},
        {"-9999999999", {-9999999999LL}},
        {"1,1", {1, 1}},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
    };
    for (const auto& row : rows) {
        const auto read = ReadStudyConstants(row.text);
        ASSERT_TRUE(read.has_value()) << row.text;
        EXPECT_EQ(*read, row.constants) << row.text;
        // Text the reader refused would come back without a value and fail here.
        EXPECT_EQ(ReadStudyConstants(StudyConstantsText(*read)), read) << row.text;
    }
}

TEST(StudyConstants, RefusesABadList) {
    // Two entries sit just past what the test above accepts: 21 numbers against 20, eleven digits
    // against ten.
    for (const char* text :
         {"", " ", ",", "-1,", ",-1", "-1,,-10", "1.5", "-", "+", "--1", "1e3", "K=-1", "-1;-10",
          "12345678901", "0x10", "1 0", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21"}) {
        EXPECT_FALSE(ReadStudyConstants(text).has_value()) << '"' << text << '"';
    }
    const std::string refusal = StudyConstantsRefusal();
    EXPECT_NE(refusal.find("cijeli brojevi"), std::string::npos);
    for (const char c : refusal) {
        // Without the cast, a byte above 127 is negative where char is signed and would pass.
        EXPECT_LT(static_cast<unsigned char>(c), 128) << refusal;
    }
}

} // namespace
} // namespace gradijent
