/*
 * Checks two steps of grading on hand-made tables: the score made from the counts of right,
 * consistent and wrong numbers, and the choice of a task for a working from its file name or its
 * first line.
 */
#include "analysis/check/working_grade.hpp"

#include <gtest/gtest.h>

namespace gradijent {
namespace {

// 100 * (right + consistent / 2) / all, rounded half up; worked by hand.
TEST(WorkingScore, HalfForAConsistentNumberRoundedHalfUp) {
    // For {2, 2, 1} the sum is 100*(2+1)/5=60. {0, 1, 3} gives exactly 12.5 and so pins the
    // rounding up to 13, and with no numbers at all the score is 0.
    const struct {
        long right, consistent, wrong;
        int score;
    } rows[] = {
        {7, 0, 0, 100}, {2, 2, 1, 60}, {0, 0, 5, 0},  {0, 1, 0, 50}, {2, 0, 1, 67},
        {1, 0, 2, 33},  {0, 1, 3, 13}, {1, 1, 6, 19}, {0, 0, 0, 0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(WorkingScore(row.right, row.consistent, row.wrong), row.score)
            << row.right << ' ' << row.consistent << ' ' << row.wrong;
    }
}

TEST(NameWorking, FileNameFirstThenTheFirstLine) {
    const std::vector<std::string> set = {"v01", "v02", "v10"};
    // A name outside the set goes to named, with task left empty. The file name wins over the
    // line, yet the line is still cut from the sheet; capitals do not match, so "Zadatak:" stays
    // in the text.
    const struct {
        const char* file;
        const char* text;
        const char* task;
        const char* named;
        const char* sheet;
    } rows[] = {
        {"v02-ana.csv", "k,X\n0,1\n", "v02", "", "k,X\n0,1\n"},
        {"v10.csv", "k,X\n", "v10", "", "k,X\n"},
        {"v1-ana.csv", "k,X\n", "", "v1", "k,X\n"},
        {"v02ana.csv", "zadatak: v01\nk,X\n", "v02", "", "k,X\n"},
        {"v7-x.csv", "zadatak: v01\r\nk,X\r\n", "v01", "", "k,X\r\n"},
        {"ana.csv", "  zadatak:  v10 \nk\n", "v10", "", "k\n"},
        {"ana.csv", "zadatak: v03\nk\n", "", "v03", "k\n"},
        {"ana.csv", "Zadatak: v01\nk\n", "", "", "Zadatak: v01\nk\n"},
        {"V01.csv", "k\n", "", "", "k\n"},
        {"ana.csv", "zadatak: v01", "v01", "", ""},
    };
    for (const auto& row : rows) {
        const NamedWorking named = NameWorking(row.file, row.text, set);
        EXPECT_EQ(named.task, row.task) << row.file << ' ' << row.text;
        EXPECT_EQ(named.namedTask, row.named) << row.file << ' ' << row.text;
        EXPECT_EQ(named.sheetText, row.sheet) << row.file << ' ' << row.text;
        EXPECT_EQ(named.linesRemoved, named.sheetText == row.text ? 0 : 1) << row.file;
    }
}

} // namespace
} // namespace gradijent
