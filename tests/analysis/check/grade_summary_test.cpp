// The class summary's lines: the table with the refused files after the graded ones, then
// a block per graded working with its judged numbers and its marked first error.

#include "analysis/check/class_grade.hpp"
#include "analysis/check/grade_summary.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace gradijent {
namespace {

// The worked example as a min task: from (2, 1) the gradient is (4, 4), F=6, h=-0.33333.
const char* const kSummaryTask =
    "brojzad\r\nv01\r\nfccilja\r\nX^2+2Y^2\r\nogranicenja\r\nX+Y<=10\r\n"
    "poctacx\r\n2\r\npoctacy\r\n1\r\ntacnost\r\n0.0001\r\nkonstanta\r\n1\r\n"
    "smjer\r\nmin\r\n";

class GradeSummaryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("gradijent-grade-summary-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "set");
        std::filesystem::create_directories(dir_ / "radovi");
        Write("set/zadv01.txt", kSummaryTask);
        Write("set/imenaZad.txt", "zadv01.txt\r\n");
        // a: h wrong at k=0; b: the whole first row right; c: not a working.
        Write("radovi/v01-a.csv", "k,X,Y,h\n0,2,1,-0.5\n");
        Write("radovi/v01-b.csv", "k,X,Y,F,dx,dy,h\n0,2,1,6,4,4,-0.33333\n");
        Write("radovi/v01-c.csv", "k,X\n0,2\n1,0.6a\n");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    std::filesystem::path dir_;
};

TEST_F(GradeSummaryTest, TableThenABlockPerGradedWorking) {
    const ClassGrading grading = GradeClass(dir_ / "set", dir_ / "radovi");
    ASSERT_FALSE(grading.problem);
    ASSERT_EQ(grading.rows.size(), 3u);
    ASSERT_FALSE(grading.rows[2].grade);
    const auto blocks = GradeSummaryBlocks(grading.rows);
    ASSERT_EQ(blocks.size(), 3u) << "the table and the two graded workings";

    const std::vector<std::string>& table = blocks[0];
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[0].find("Rad"), 0u);
    // The task column starts where the heading's "Zadatak" does; the score ends the line.
    const std::size_t taskColumn = table[0].find("Zadatak");
    EXPECT_EQ(table[1].substr(0, 9), "v01-a.csv");
    EXPECT_EQ(table[1].substr(taskColumn, 3), "v01");
    EXPECT_EQ(table[2].substr(taskColumn, 3), "v01");
    EXPECT_TRUE(table[2].ends_with(" 100")) << table[2];
    EXPECT_EQ(table[3], "Nije pregledan: v01-c.csv: " + grading.rows[2].reason);

    const std::vector<std::string>& a = blocks[1];
    EXPECT_EQ(a[0], "Rad v01-a.csv, zadatak v01");
    EXPECT_EQ(a[1].find("Tacno 2, dosljedno 0, pogresno 1, bodovi "), 0u) << a[1];
    const auto error = std::find(a.begin(), a.end(), "Prva greska: k=0 h");
    ASSERT_NE(error, a.end());
    EXPECT_TRUE(std::any_of(error, a.end(), [](const std::string& line) {
        return line.find('^') != std::string::npos;
    })) << "the faulty spot is marked";
    EXPECT_EQ(std::count_if(a.begin(), error,
                            [](const std::string& line) { return line.starts_with("    k=0 "); }),
              3);

    const std::vector<std::string>& b = blocks[2];
    EXPECT_EQ(b[0], "Rad v01-b.csv, zadatak v01");
    EXPECT_EQ(b[1], "Tacno 6, dosljedno 0, pogresno 0, bodovi 100");
    EXPECT_EQ(b.back(), "Svi brojevi su tacni ili dosljedni.");
    EXPECT_EQ(b.size(), 2u + 6u + 1u);
}

} // namespace
} // namespace gradijent
