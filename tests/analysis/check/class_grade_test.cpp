#include "analysis/check/class_grade.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace gradijent {
namespace {

// The worked example as a min task: from (2, 1) the gradient is (4, 4), F=6, h=-0.33333.
const char* const kV01 = "brojzad\r\nv01\r\nfccilja\r\nX^2+2Y^2\r\nogranicenja\r\nX+Y<=10\r\n"
                         "poctacx\r\n2\r\npoctacy\r\n1\r\ntacnost\r\n0.0001\r\nkonstanta\r\n1\r\n"
                         "smjer\r\nmin\r\n";

class ClassGradeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("gradijent-class-grade-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "set");
        std::filesystem::create_directories(dir_ / "radovi");
        Write("set/zadv01.txt", kV01);
        Write("set/imenaZad.txt", "zadv01.txt\r\n");
        Write("radovi/v01-b.csv", "k,X,Y,F,dx,dy,h\n0,2,1,6,4,4,-0.33333\n");
        Write("radovi/v01-a.csv", "k,X,Y,h\n0,2,1,-0.5\n1,0,-1,\n");
        Write("radovi/v01-c.csv", "k,X\n0,2\n1,0.6a\n");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    std::filesystem::path dir_;
};

// Every file in name order, its task solved with its stored sense (min here), and the
// sheet and task kept for opening the marked working.
TEST_F(ClassGradeTest, GradesEveryFileInNameOrder) {
    long reported = 0;
    ClassGradeProgress progress;
    progress.report = [&reported](long graded, long files) {
        EXPECT_EQ(files, 3);
        EXPECT_EQ(graded, reported + 1);
        reported = graded;
    };
    const ClassGrading grading = GradeClass(dir_ / "set", dir_ / "radovi", progress);
    ASSERT_FALSE(grading.problem);
    EXPECT_FALSE(grading.cancelled);
    EXPECT_EQ(reported, 3);
    ASSERT_EQ(grading.rows.size(), 3u);
    EXPECT_EQ(grading.rows[0].file, "v01-a.csv");
    EXPECT_EQ(grading.rows[1].file, "v01-b.csv");
    EXPECT_EQ(grading.rows[2].file, "v01-c.csv");
    // h=-0.5 is wrong, X1=0 and Y1=-1 follow from it.
    ASSERT_TRUE(grading.rows[0].grade);
    EXPECT_EQ(grading.rows[0].grade->right, 2);
    EXPECT_EQ(grading.rows[0].grade->wrong, 1);
    EXPECT_EQ(grading.rows[0].grade->consistent, 2);
    ASSERT_TRUE(grading.rows[0].solved);
    EXPECT_FALSE(grading.rows[0].solved->maximize);
    EXPECT_EQ(grading.rows[0].sheet.rows.size(), 2u);
    ASSERT_TRUE(grading.rows[1].grade);
    EXPECT_EQ(grading.rows[1].grade->score, 100);
    EXPECT_FALSE(grading.rows[2].grade);
    EXPECT_NE(grading.rows[2].reason.find("Red 3"), std::string::npos) << grading.rows[2].reason;
}

// A stop asked for before a file ends the grading there, with the rows graded so far.
TEST_F(ClassGradeTest, StopsBetweenFiles) {
    long graded = 0;
    ClassGradeProgress progress;
    progress.cancel = [&graded] { return graded >= 1; };
    progress.report = [&graded](long done, long) { graded = done; };
    const ClassGrading grading = GradeClass(dir_ / "set", dir_ / "radovi", progress);
    EXPECT_TRUE(grading.cancelled);
    ASSERT_EQ(grading.rows.size(), 1u);
    EXPECT_EQ(grading.rows[0].file, "v01-a.csv");
}

// A folder that is no set, or no workings folder, refuses the whole grading.
TEST_F(ClassGradeTest, RefusesFoldersThatAreNotThere) {
    const struct {
        std::filesystem::path set, workings;
        const char* says;
    } cases[] = {
        {dir_ / "nema", dir_ / "radovi", "Folder skupa"},
        {dir_ / "radovi", dir_ / "radovi", "Skup u folderu"},
        {dir_ / "set", dir_ / "nema", "Folder radova"},
    };
    for (const auto& c : cases) {
        const ClassGrading grading = GradeClass(c.set, c.workings);
        ASSERT_TRUE(grading.problem) << c.says;
        EXPECT_EQ(grading.problem->rfind(c.says, 0), 0u) << *grading.problem;
        EXPECT_TRUE(grading.rows.empty());
    }
}

} // namespace
} // namespace gradijent
