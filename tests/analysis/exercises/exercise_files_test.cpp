// The files of a set: task files and index as the save dialog writes them, the CSV
// summary, and the folder checks made before a long generation.

#include "analysis/exercises/exercise_files.hpp"
#include "analysis/exercises/exercise_texts.hpp"
#include "storage/task_file.hpp"
#include "storage/task_index.hpp"
#include "storage/text_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

namespace gradijent {
namespace {

// Gives each test an empty folder of its own under the system's temporary one and removes it
// afterwards.
class ExerciseFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        dir_ = std::filesystem::temp_directory_path() /
               ("gradijent-exercises-" + std::to_string(random()) + std::to_string(random()));
        // create_directory returns false for a folder that already exists, so a name clash stops
        // the test instead of mixing in old files.
        ASSERT_TRUE(std::filesystem::create_directory(dir_));
    }
    void TearDown() override {
        // With the error code remove_all reports a failed removal there and does not throw out of
        // TearDown.
        std::error_code error;
        std::filesystem::remove_all(dir_, error);
    }
    std::filesystem::path dir_;
};

std::string Bytes(const std::filesystem::path& path) {
    // Binary mode keeps line ends as they are on disk, which the byte comparisons rely on.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The files a set wrote; the storage's lock file is not one of them (Windows keeps it
// beside the index after a save, Linux removes it).
std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != kLockFileName) {
            files[name] = Bytes(entry.path());
        }
    }
    return files;
}

ExerciseSet SmallSet(std::uint64_t seed) {
    ExerciseRequest request;
    request.count = 6;
    request.seed = seed;
    return GenerateExerciseSet(request);
}

// Returns void because the ASSERT macros need it; a failure leaves this function only, and the
// calling test goes on.
void WriteAll(const ExerciseSet& set, const std::filesystem::path& folder) {
    // Has to come first: it creates the folder when there is none, and once the tasks are saved it
    // would report their names as taken.
    ASSERT_FALSE(ExerciseFolderProblem(folder, set.request.count));
    ASSERT_TRUE(SaveExerciseTasks(set, folder).done);
    ASSERT_TRUE(WriteExerciseSummary(set, folder));
}

// Only the seed and the count are fixed, so equal bytes mean that neither the generator nor the
// writers let in the folder name or anything else that changes between the two sets.
TEST_F(ExerciseFilesTest, TwoGenerationsWriteTheSameBytes) {
    WriteAll(SmallSet(5), dir_ / "a");
    WriteAll(SmallSet(5), dir_ / "b");
    const auto first = FolderBytes(dir_ / "a");
    EXPECT_EQ(first.size(), 6u + 2u); // the tasks, the index and the summary
    EXPECT_EQ(first, FolderBytes(dir_ / "b"));
}

TEST_F(ExerciseFilesTest, TasksReadBackAsGenerated) {
    const ExerciseSet set = SmallSet(8);
    WriteAll(set, dir_);
    for (const Exercise& exercise : set.exercises) {
        const StorageResult read = ReadTaskFile(exercise.name, dir_);
        ASSERT_TRUE(read.done) << exercise.name;
        // The direction, maximum or minimum, is handed in from the generated task, so this
        // comparison does not test whether the file keeps it.
        EXPECT_EQ(TaskOfStored(read.task, exercise.task.maximize), exercise.task) << exercise.name;
    }
    const std::optional<std::vector<std::string>> index = ReadTextFileLines(dir_ / "imenaZad.txt");
    ASSERT_TRUE(index);
    ASSERT_EQ(index->size(), set.exercises.size());
    // Compared by position, so the index must list the tasks in the order of generation.
    for (std::size_t i = 0; i < index->size(); ++i) {
        EXPECT_EQ(TaskNameOfIndexLine((*index)[i]), set.exercises[i].name);
    }
}

TEST_F(ExerciseFilesTest, SummaryHasOneLinePerTask) {
    const ExerciseSet set = SmallSet(9);
    WriteAll(set, dir_);
    const std::string csv = Bytes(dir_ / kExerciseSummaryFile);
    EXPECT_EQ(csv, ExerciseCsv(set.exercises));
    const std::vector<std::string> lines = SplitLines(csv);
    // One more than the tasks, for the heading.
    ASSERT_EQ(lines.size(), set.exercises.size() + 1);
    EXPECT_EQ(lines[0].rfind("ime,max/min,", 0), 0u);
    for (std::size_t i = 0; i < set.exercises.size(); ++i) {
        const Exercise& exercise = set.exercises[i];
        // rfind with position 0 matches only at the start of the line, and the added comma makes
        // the name fill the whole first cell.
        EXPECT_EQ(lines[i + 1].rfind(exercise.name + ",", 0), 0u) << lines[i + 1];
        // The solution holds " ; ", so it is quoted.
        EXPECT_NE(lines[i + 1].find("\"" + exercise.solution + "\""), std::string::npos)
            << lines[i + 1];
    }
}

TEST_F(ExerciseFilesTest, FolderProblems) {
    // No problem is reported for a missing path; the check itself creates it, parents included.
    EXPECT_FALSE(ExerciseFolderProblem(dir_ / "new" / "deeper", 3));
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "new" / "deeper"));

    // A plain file now stands where a parent folder would have to be, so "plain/sub" cannot be
    // created.
    std::ofstream(dir_ / "plain") << "x";
    const std::optional<std::string> underFile = ExerciseFolderProblem(dir_ / "plain" / "sub", 3);
    ASSERT_TRUE(underFile);
    EXPECT_NE(underFile->find("nije moguce"), std::string::npos);

    // One taken name in the middle of the set is enough: v02 belongs to a set of three, and the
    // message must name it.
    std::ofstream(dir_ / TaskFileName("v02")) << "x";
    const std::optional<std::string> taken = ExerciseFolderProblem(dir_, 3);
    ASSERT_TRUE(taken);
    EXPECT_NE(taken->find("v02"), std::string::npos);
    EXPECT_FALSE(ExerciseFolderProblem(dir_, 1)) << "v02 is not a name of a set of one";
}

TEST_F(ExerciseFilesTest, SavingStopsAtATakenName) {
    const ExerciseSet set = SmallSet(10);
    WriteAll(set, dir_);
    // The first task's file is already there from WriteAll, so the second save must refuse with
    // NameTaken.
    const StorageResult again = SaveExerciseTasks(set, dir_);
    EXPECT_FALSE(again.done);
    EXPECT_EQ(again.message, StorageMessage::NameTaken);
}

} // namespace
} // namespace gradijent
