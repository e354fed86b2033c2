/*
 * Fixes the text format of a task file from both ends. A StoredTask goes through WriteNewTaskFile
 * or WriteChangedTaskFile into bytes that are compared exactly, and back through ReadTaskFile into
 * an equal task. The two writers agree on a tidy task and differ on blanks and empty constraint
 * lines. The parsing rules are tested without files, by handing line lists straight to
 * TaskOfFileLines. Tests that write files share the fixture's fresh current directory.
 */
#include "storage/scratch_dir.hpp"
#include "storage/task7.hpp"
#include "storage/task_commands.hpp"
#include "storage/task_file.hpp"
#include "storage/text_file.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace gradijent {
namespace {

using Lines = std::vector<std::string>;
using testing::DirectoryEntries;
using testing::ReadBytes;
using testing::WriteBytes;

using testing::kTask7;
// Key and value lines alternate, except that the constraints take one line each between
// "ogranicenja" and "poctacx". There is no "smjer" pair because kTask7 leaves maximize unset.
const char* const kFile7 =
    "brojzad\r\n7\r\nfccilja\r\n-X^2-Y^2+4X+6Y\r\nogranicenja\r\nX+Y<=3\r\n"
    "poctacx\r\n0\r\npoctacy\r\n0\r\ntacnost\r\n0.001\r\nkonstanta\r\n10\r\n";

class TaskFileTest : public testing::ScratchDirTest {};

// A task without stray blanks or empty constraint lines comes out the same from both writers. The
// entry list shows that a writer leaves no temporary file and does not touch the index; that is
// the work of the save command.
TEST_F(TaskFileTest, WritesTheWorkedExampleByteForByte) {
    WriteNewTaskFile(kTask7);
    EXPECT_EQ(ReadBytes("zad7.txt"), kFile7);
    EXPECT_EQ(DirectoryEntries(), Lines{"zad7.txt"});

    WriteChangedTaskFile("7", kTask7);
    EXPECT_EQ(ReadBytes("zad7.txt"), kFile7);
}

TEST_F(TaskFileTest, ReadsTheWorkedExample) {
    WriteBytes("zad7.txt", kFile7);
    const StorageResult read = ReadTaskFile("7");
    ASSERT_EQ(read.done, true);
    EXPECT_EQ(read.task, kTask7);
}

// The sense is a pair of lines, "smjer" and then "max" or "min", added at the end. The second
// round also shows that WriteNewTaskFile replaces an existing file, as it does not check whether
// the name is taken.
TEST_F(TaskFileTest, BothWritersPutTheSenseAfterTheConstant) {
    for (const bool maximize : {true, false}) {
        StoredTask task = kTask7;
        task.maximize = maximize;
        const std::string expected =
            std::string(kFile7) + "smjer\r\n" + (maximize ? "max" : "min") + "\r\n";
        WriteNewTaskFile(task);
        EXPECT_EQ(ReadBytes("zad7.txt"), expected);
        const StorageResult read = ReadTaskFile("7");
        ASSERT_EQ(read.done, true);
        EXPECT_EQ(read.task, task);
        WriteChangedTaskFile("7", task);
        EXPECT_EQ(ReadBytes("zad7.txt"), expected);
        // A reader that takes the constant from the line after "konstanta" still finds it.
        const Lines lines = SplitLines(ReadBytes("zad7.txt"));
        // Fourteen lines for the task with its one constraint, plus two for the sense. The final
        // line break does not count as another empty line.
        ASSERT_EQ(lines.size(), 16U);
        EXPECT_EQ(lines[12], "konstanta");
        EXPECT_EQ(lines[13], "10");
        EXPECT_EQ(lines[14], "smjer");
    }
}

TEST_F(TaskFileTest, AFileWithoutTheSenseReadsAsBeforeAndStaysUntouched) {
    WriteBytes("zad7.txt", kFile7);
    WriteBytes("imenaZad.txt", "zad7.txt\r\n");
    const StorageResult read = LoadChosenTask("7");
    ASSERT_EQ(read.done, true);
    EXPECT_EQ(read.task, kTask7);
    // Unset is a third state beside max and min: the file does not say.
    EXPECT_EQ(read.task.maximize, std::nullopt);
    EXPECT_EQ(ReadBytes("zad7.txt"), kFile7);
    // A change that is told no sense does not invent one.
    ASSERT_TRUE(ChangeStoredTask("7", [](StoredTask&) {}).done);
    EXPECT_EQ(ReadBytes("zad7.txt"), kFile7);
}

// The chooser's fields carry no sense: its change keeps the file's, or sets the one given.
TEST_F(TaskFileTest, AChangeWithoutASenseKeepsTheFilesSense) {
    const std::string withMin = std::string(kFile7) + "smjer\r\nmin\r\n";
    WriteBytes("zad7.txt", withMin);
    WriteBytes("imenaZad.txt", "zad7.txt\r\n");
    // kTask7 has no sense of its own, so the "min" in the file must survive the rewrite.
    ASSERT_TRUE(ChangeChosenTask("7", kTask7).done);
    EXPECT_EQ(ReadBytes("zad7.txt"), withMin);
    StoredTask toMax = kTask7;
    // A sense that is set wins over the one in the file.
    toMax.maximize = true;
    ASSERT_TRUE(ChangeChosenTask("7", toMax).done);
    EXPECT_EQ(ReadBytes("zad7.txt"), std::string(kFile7) + "smjer\r\nmax\r\n");
}

// The rows of the table that sets the two writers apart, on one task that touches each.
const StoredTask kUntidy{
    " 7 ", {" X^2 ", {" X<=1 ", "", "   ", "\tY<=2"}, " 1 ", "\t2", "0.1 ", " 10 ", true}};

// The four constraints "X<=1", "", blanks and "Y<=2" give four lines, the middle two empty. The
// name is trimmed inside the file to "7".
TEST_F(TaskFileTest, NewTaskFileTrimsEverythingAndKeepsEmptyConstraintLines) {
    WriteNewTaskFile(kUntidy);
    EXPECT_EQ(DirectoryEntries(), Lines{"zad 7 .txt"}) << "the file name keeps the blanks";
    EXPECT_EQ(SplitLines(ReadBytes("zad 7 .txt")),
              (Lines{"brojzad", "7", "fccilja", "X^2", "ogranicenja", "X<=1", "", "", "Y<=2",
                     "poctacx", "1", "poctacy", "2", "tacnost", "0.1", "konstanta", "10"}));
}

// The four constraints give three lines: "" is dropped, while the others are trimmed. The name and
// the remaining values are written with their blanks and tabs.
TEST_F(TaskFileTest, ChangedTaskFileKeepsValuesAndDropsEmptyConstraintLines) {
    WriteChangedTaskFile(" 8 ", kUntidy);
    EXPECT_EQ(DirectoryEntries(), Lines{"zad 8 .txt"}) << "the given name, not the task's";
    // A line of blanks is not empty before trimming, so it stays as an empty line.
    EXPECT_EQ(SplitLines(ReadBytes("zad 8 .txt")),
              (Lines{"brojzad", " 8 ", "fccilja", " X^2 ", "ogranicenja", "X<=1", "", "Y<=2",
                     "poctacx", " 1 ", "poctacy", "\t2", "tacnost", "0.1 ", "konstanta", " 10 "}));
}

TEST_F(TaskFileTest, NameOfBlanksGivesAnEmptyNameLine) {
    StoredTask task = kTask7;
    task.name = "  ";
    WriteNewTaskFile(task);
    // The name line is the second line of the file, and trimming leaves nothing of the two blanks.
    EXPECT_EQ(SplitLines(ReadBytes("zad  .txt"))[1], "");
}

TEST_F(TaskFileTest, TaskWithoutConstraintsRoundTrips) {
    StoredTask task = kTask7;
    task.task.constraints.clear();
    WriteNewTaskFile(task);
    EXPECT_EQ(SplitLines(ReadBytes("zad7.txt"))[5], "poctacx");
    const StorageResult read = ReadTaskFile("7");
    ASSERT_EQ(read.done, true);
    EXPECT_EQ(read.task, task);
}

// The writers check the name themselves, not just the save command above them. Since the directory
// zad exists, "zad/../escaped.txt" would land in the scratch directory itself, where the entry
// list would show it. The refusal is reported as an ordinary write error.
TEST_F(TaskFileTest, WritersRefuseNamesThatLeaveTheDirectory) {
    std::filesystem::create_directory("zad");
    StoredTask task = kTask7;
    task.name = "/../escaped";
    EXPECT_EQ(WriteNewTaskFile(task).Text(), "Fajl zad/../escaped.txt nije moguce snimiti.");
    EXPECT_EQ(WriteChangedTaskFile("/x", kTask7).message, StorageMessage::CannotWrite);
    EXPECT_EQ(WriteChangedTaskFile("a\nb", kTask7).message, StorageMessage::CannotWrite);
    EXPECT_EQ(DirectoryEntries(), Lines{"zad"});
    EXPECT_FALSE(std::filesystem::exists(dir().parent_path() / "escaped.txt"));
}

TEST_F(TaskFileTest, MissingOrUnsafeFileCannotBeOpened) {
    EXPECT_EQ(ReadTaskFile("7").message, StorageMessage::ChosenTaskMissing);
    std::filesystem::create_directory("zad");
    WriteBytes("zad/x.txt", kFile7);
    // Reading by path succeeds, so the file is there and valid. The refusal of "/x" below is
    // therefore due to the name, though it is reported like a missing file.
    EXPECT_EQ(ReadTaskFileAt("zad/x.txt").done, true);
    EXPECT_EQ(ReadTaskFile("/x").message, StorageMessage::ChosenTaskMissing)
        << "never read through /";
}

// Line lists and what the reader makes of them: only "poctacx" is looked for, from line 6.
struct ReadCase {
    const char* why;
    Lines lines;
    StorageMessage message;
    StoredTask task;
};

const ReadCase kReadCases[] = {
    {"keys other than poctacx are not checked",
     {"a", "b", "c", "F", "d", "G<=1", "", "poctacx", "1", "e", "2", "f", "3", "g", "4"},
     StorageMessage::None,
     {"", {"F", {"G<=1", ""}, "1", "2", "3", "4"}}},
    {"a constraint line poctacx ends the constraints early",
     {"brojzad", "7", "fccilja", "F", "ogranicenja", "A", "poctacx", "B", "poctacx", "1", "poctacy",
      "2", "tacnost", "3", "konstanta", "4"},
     StorageMessage::None,
     {"", {"F", {"A"}, "B", "1", "2", "3"}}},
    {"poctacx on line 5 is not a key",
     {"brojzad", "7", "fccilja", "F", "poctacx", "poctacx", "1", "k", "2", "k", "3", "k", "4"},
     StorageMessage::None,
     {"", {"F", {}, "1", "2", "3", "4"}}},
    {"lines after the constant are ignored",
     {"b", "7", "f", "F", "o", "poctacx", "1", "k", "2", "k", "3", "k", "4", "extra", "more"},
     StorageMessage::None,
     {"", {"F", {}, "1", "2", "3", "4"}}},
    {"smjer and max after the constant set max",
     {"b", "7", "f", "F", "o", "poctacx", "1", "k", "2", "k", "3", "k", "4", "smjer", "max"},
     StorageMessage::None,
     {"", {"F", {}, "1", "2", "3", "4"}, true}},
    {"smjer and min after the constant set min, blanks at the ends allowed",
     {"b", "7", "f", "F", "o", "poctacx", "1", "k", "2", "k", "3", "k", "4", " smjer", "min\t"},
     StorageMessage::None,
     {"", {"F", {}, "1", "2", "3", "4"}, false}},
    {"another word after smjer is no sense",
     {"b", "7", "f", "F", "o", "poctacx", "1", "k", "2", "k", "3", "k", "4", "smjer", "Max"},
     StorageMessage::None,
     {"", {"F", {}, "1", "2", "3", "4"}}},
    {"smjer as the last line is no sense",
     {"b", "7", "f", "F", "o", "poctacx", "1", "k", "2", "k", "3", "k", "4", "smjer"},
     StorageMessage::None,
     {"", {"F", {}, "1", "2", "3", "4"}}},
    {"max without the key is no sense",
     {"b", "7", "f", "F", "o", "poctacx", "1", "k", "2", "k", "3", "k", "4", "max", "smjer"},
     StorageMessage::None,
     {"", {"F", {}, "1", "2", "3", "4"}}},
    {"smjer before the constant is the constant",
     {"b", "7", "f", "F", "o", "poctacx", "1", "k", "2", "k", "3", "smjer", "min"},
     StorageMessage::None,
     {"", {"F", {}, "1", "2", "3", "min"}}},
    {"empty file", {}, StorageMessage::TaskBroken, {}},
    {"only the head",
     {"brojzad", "7", "fccilja", "F", "ogranicenja"},
     StorageMessage::TaskBroken,
     {}},
    {"no poctacx",
     {"brojzad", "7", "fccilja", "F", "ogranicenja", "A", "poctacy", "1", "tacnost", "2",
      "konstanta", "3", "x", "y"},
     StorageMessage::TaskBroken,
     {}},
    {"poctacx only on line 5",
     {"brojzad", "7", "fccilja", "F", "poctacx", "1", "poctacy", "2", "tacnost", "3", "konstanta",
      "4"},
     StorageMessage::TaskBroken,
     {}},
    {"the constant line is missing",
     {"brojzad", "7", "fccilja", "F", "ogranicenja", "poctacx", "1", "poctacy", "2", "tacnost", "3",
      "konstanta"},
     StorageMessage::TaskBroken,
     {}},
    {"poctacx is the last line",
     {"brojzad", "7", "fccilja", "F", "ogranicenja", "poctacx"},
     StorageMessage::TaskBroken,
     {}},
    {"key with a trailing blank is not the key",
     {"brojzad", "7", "fccilja", "F", "ogranicenja", "poctacx ", "1", "poctacy", "2", "tacnost",
      "3", "konstanta", "4"},
     StorageMessage::TaskBroken,
     {}},
};

// Works on lines in memory, so it needs no scratch directory.
TEST(TaskOfFileLines, TakesTheValuesAfterTheFirstPoctacx) {
    for (const auto& c : kReadCases) {
        const StorageResult read = TaskOfFileLines(c.lines);
        EXPECT_EQ(read.message, c.message) << c.why;
        EXPECT_EQ(read.done, c.message == StorageMessage::None) << c.why;
        if (read.done) {
            EXPECT_EQ(read.task, c.task) << c.why;
        }
    }
}

TEST_F(TaskFileTest, ReadsAnyLineBreaksAlike) {
    std::string lf = kFile7;
    std::string cr = kFile7;
    // Removing one of the two characters everywhere turns each CR LF into a lone LF, or below into
    // a lone CR.
    std::erase(lf, '\r');
    std::erase(cr, '\n');
    std::string noFinalBreak = kFile7;
    // Cuts the last CR LF, so the file ends right after the "10" of the constant.
    noFinalBreak.resize(noFinalBreak.size() - 2);
    for (const std::string& bytes : {lf, cr, noFinalBreak}) {
        WriteBytes("zad7.txt", bytes);
        const StorageResult read = ReadTaskFile("7");
        ASSERT_EQ(read.done, true) << bytes;
        EXPECT_EQ(read.task, kTask7) << bytes;
    }
}

} // namespace
} // namespace gradijent
