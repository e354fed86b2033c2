/*
 * Checks that saving a new task either writes both zad<name>.txt and its line in imenaZad.txt, or
 * is refused and leaves the directory as it was. The tests call SaveNewTask and then compare the
 * message, the raw bytes of the files and the list of directory entries. The fixture enters a
 * fresh, empty directory for every test, so relative names work and no test depends on another.
 * Files and directories that a user might have left are set up by hand before the save.
 */
#include "storage/scratch_dir.hpp"
#include "storage/task7.hpp"
#include "storage/task_commands.hpp"
#include "storage/task_file.hpp"
#include "storage/text_file.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gradijent {
namespace {

using Lines = std::vector<std::string>;
using testing::DirectoryEntries;
using testing::ReadBytes;
using testing::WriteBytes;

using testing::kTask7;
using testing::Named;

class SaveTaskTest : public testing::ScratchDirTest {};

TEST_F(SaveTaskTest, FirstSaveCreatesTaskFileAndIndex) {
    EXPECT_EQ(SaveNewTask(kTask7).Text(), "");
    EXPECT_EQ(DirectoryEntries(), (Lines{"imenaZad.txt", "zad7.txt"}));
    EXPECT_EQ(ReadBytes("imenaZad.txt"), "zad7.txt\r\n");
    EXPECT_EQ(ReadTaskFile("7").task, kTask7);
}

// The index keeps the order of the saves and is not sorted. Blanks in a name go into the file name
// as they are, so " 2 " gives "zad 2 .txt".
TEST_F(SaveTaskTest, LaterSavesAppendToTheIndexInOrder) {
    ASSERT_EQ(SaveNewTask(Named("3")).Text(), "");
    ASSERT_EQ(SaveNewTask(Named("1.5")).Text(), "");
    ASSERT_EQ(SaveNewTask(Named(" 2 ")).Text(), "");
    ASSERT_EQ(SaveNewTask(Named("a")).Text(), "");
    ASSERT_EQ(SaveNewTask(Named("A")).Text(), "") << "letter case makes another name";
    EXPECT_EQ(ReadBytes("imenaZad.txt"),
              "zad3.txt\r\nzad1.5.txt\r\nzad 2 .txt\r\nzada.txt\r\nzadA.txt\r\n");
}

TEST_F(SaveTaskTest, SameNameAgainIsRefusedAndTouchesNothing) {
    ASSERT_EQ(SaveNewTask(kTask7).Text(), "");
    const std::string index = ReadBytes("imenaZad.txt");
    const std::string file = ReadBytes("zad7.txt");
    // The same name with another objective, so an overwritten file would differ from the bytes
    // kept above.
    StoredTask other = kTask7;
    other.task.objective = "X+Y";
    EXPECT_EQ(SaveNewTask(other).Text(), kMessageNameTaken);
    EXPECT_EQ(ReadBytes("imenaZad.txt"), index);
    EXPECT_EQ(ReadBytes("zad7.txt"), file);
}

// A trailing blank, other letter case and a longer name each make a different line, so none of the
// three takes the name zad7.txt. The save writes the index back with CR LF throughout, which turns
// the lone LF after ZAD7.txt into CR LF.
TEST_F(SaveTaskTest, DuplicateTestComparesWholeIndexLines) {
    WriteBytes("imenaZad.txt", "zad7.txt \r\nZAD7.txt\nzad77.txt\r\n");
    EXPECT_EQ(SaveNewTask(kTask7).Text(), "");
    EXPECT_EQ(ReadBytes("imenaZad.txt"), "zad7.txt \r\nZAD7.txt\r\nzad77.txt\r\nzad7.txt\r\n");
    WriteBytes("imenaZad.txt", "zad1.txt\nzad7.txt");
    EXPECT_EQ(SaveNewTask(kTask7).Text(), kMessageNameTaken) << "a last line without a break";
}

TEST_F(SaveTaskTest, AnyEmptyFieldIsRefusedWithNothingWritten) {
    // One field is empty in each row and the others are filled, so the refusal can have just one
    // cause. For the constraints, empty means a list without lines.
    const struct {
        const char* field;
        StoredTask task;
    } cases[] = {
        {"name", Named("")},
        {"objective", {"7", {"", {"X+Y<=3"}, "0", "0", "0.001", "10", true}}},
        {"constraints", {"7", {"X", {}, "0", "0", "0.001", "10", true}}},
        {"start X", {"7", {"X", {"X+Y<=3"}, "", "0", "0.001", "10", true}}},
        {"start Y", {"7", {"X", {"X+Y<=3"}, "0", "", "0.001", "10", true}}},
        {"accuracy", {"7", {"X", {"X+Y<=3"}, "0", "0", "", "10", true}}},
        {"constant", {"7", {"X", {"X+Y<=3"}, "0", "0", "0.001", "", true}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaveNewTask(c.task).Text(), kMessageSaveFieldEmpty) << "empty " << c.field;
        EXPECT_EQ(DirectoryEntries(), Lines{}) << "empty " << c.field;
    }
}

// The test for emptiness looks at the untrimmed text, so a single blank passes. The task file is
// then written trimmed, which leaves empty value lines, while the file name keeps both blanks.
TEST_F(SaveTaskTest, BlanksAreNotEmpty) {
    const StoredTask blanks{"  ", {" ", {" "}, " ", " ", " ", " ", true}};
    EXPECT_EQ(SaveNewTask(blanks).Text(), "");
    EXPECT_EQ(ReadBytes("imenaZad.txt"), "zad  .txt\r\n");
    EXPECT_EQ(SplitLines(ReadBytes("zad  .txt")),
              (Lines{"brojzad", "", "fccilja", "", "ogranicenja", "", "poctacx", "", "poctacy", "",
                     "tacnost", "", "konstanta", ""}));
}

TEST_F(SaveTaskTest, MemoOfLineBreaksOnlyStoresEmptyConstraintLines) {
    StoredTask task = kTask7;
    // Two line breaks split into two empty lines. The list is therefore not empty, and the save
    // accepts it.
    task.task.constraints = SplitLines("\r\n\r\n");
    EXPECT_EQ(SaveNewTask(task).Text(), "");
    const StorageResult read = ReadTaskFile("7");
    ASSERT_EQ(read.done, true);
    EXPECT_EQ(read.task.task.constraints, (Lines{"", ""}));
}

TEST_F(SaveTaskTest, NamesThatChangeThePathAreRefused) {
    // With this directory in place, "zad/../../escaped.txt" would resolve to a file beside the
    // scratch directory, which the last check looks for.
    std::filesystem::create_directory("zad");
    // The last name is built with its length, since a plain literal would end at the zero
    // character and leave a valid "7".
    const std::string names[] = {"/../../escaped",     "a/b", "a\\b", "7\r\nzad8", "\t7", "7\x7f",
                                 std::string("7\0", 2)};
    for (const auto& name : names) {
        EXPECT_EQ(SaveNewTask(Named(name)).Text(), kMessageUnsafeName) << "name \"" << name << "\"";
        EXPECT_EQ(DirectoryEntries(), Lines{"zad"}) << "name \"" << name << "\"";
    }
    EXPECT_FALSE(std::filesystem::exists(dir().parent_path() / "escaped.txt"));
}

// A directory stands where the index belongs: it exists but cannot be read. Taking it for a
// missing index would start a new list and lose the old one.
TEST_F(SaveTaskTest, UnreadableIndexIsNeitherReplacedNorExtended) {
    std::filesystem::create_directory("imenaZad.txt");
    EXPECT_EQ(SaveNewTask(kTask7).Text(),
              "Fajl imenaZad.txt nije moguce procitati!\rZadatak nije snimljen.");
    EXPECT_EQ(DirectoryEntries(), Lines{"imenaZad.txt"}) << "no task file may be written";
    EXPECT_TRUE(std::filesystem::is_directory("imenaZad.txt"));
}

TEST_F(SaveTaskTest, UnwritableTaskFileIsAWriteErrorAndLeavesTheIndex) {
    // Gives the failing save an existing index that it could damage. The directory made below at
    // zad7.txt is what stops the task file from being written.
    ASSERT_EQ(SaveNewTask(Named("1")).Text(), "");
    const std::string index = ReadBytes("imenaZad.txt");
    std::filesystem::create_directory("zad7.txt");
    const StorageResult result = SaveNewTask(kTask7);
    EXPECT_TRUE(result.IsWriteError());
    EXPECT_FALSE(result.done);
    EXPECT_EQ(result.Text(), "Fajl zad7.txt nije moguce snimiti.");
    EXPECT_EQ(ReadBytes("imenaZad.txt"), index);

    // Too long for a file name, and there was no index before: none is made.
    std::filesystem::remove("imenaZad.txt");
    // With "zad" and ".txt" the name has 307 characters, above the 255 that common file systems
    // allow.
    EXPECT_TRUE(SaveNewTask(Named(std::string(300, 'n'))).IsWriteError());
    EXPECT_FALSE(std::filesystem::exists("imenaZad.txt"));
}

} // namespace
} // namespace gradijent
