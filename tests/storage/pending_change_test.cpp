// What a save or a delete killed between its two files leaves, and how the next command
// under the lock repairs it.
#include "storage/pending_change.hpp"
#include "storage/scratch_dir.hpp"
#include "storage/task7.hpp"
#include "storage/task_commands.hpp"
#include "storage/task_index.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gradijent {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using testing::DirectoryEntries;
using testing::kTask7;
using testing::ReadBytes;
using testing::WriteBytes;

// The file a save of kTask7 gives: key lines with their values below them, every line ended by CR
// LF. zad1.txt gets the same bytes, so a task file here is told by its name, not by its content.
const std::string kFile7 =
    "brojzad\r\n7\r\nfccilja\r\n-X^2-Y^2+4X+6Y\r\nogranicenja\r\nX+Y<=3\r\n"
    "poctacx\r\n0\r\npoctacy\r\n0\r\ntacnost\r\n0.001\r\nkonstanta\r\n10\r\n";

// What a save or a delete of zad7.txt announces: the file as it wrote or found it.
const std::string kRemove7 = "zad7.txt\r\nremove\r\n" + kFile7;

struct HalfDone {
    const char* why;
    // The first line names the announced file, the second says "remove" or "keep", and after
    // "remove" come the lines that file had when it was announced.
    std::string pending; // the bytes of the pending file
    std::string index;   // the bytes of the index; "-" for none
    bool taskFile;       // zad7.txt exists
    // "-" means no index is expected afterwards; entriesAfter checks that by not naming it.
    std::string indexAfter;
    // In sorted order, as DirectoryEntries returns them. No row lists the pending file, so a
    // record that outlives the repair fails its row too.
    Lines entriesAfter;
};

// The index decides what a "remove" record does. With zad7.txt listed, the file stays; unlisted,
// it goes, but just when its bytes equal the announced ones. The stale row has one extra "tacnost"
// line in the record, so the file there survives. A listed name whose file is gone loses its index
// line: "zad7.txt, zad1.txt" becomes "zad1.txt".
const HalfDone kHalfDone[] = {
    {"a save killed after its task file",
     kRemove7,
     "zad1.txt\r\n",
     true,
     "zad1.txt\r\n",
     {"imenaZad.txt", "zad1.txt"}},
    {"a save killed after its index",
     kRemove7,
     "zad1.txt\r\nzad7.txt\r\n",
     true,
     "zad1.txt\r\nzad7.txt\r\n",
     {"imenaZad.txt", "zad1.txt", "zad7.txt"}},
    {"a save over a file that was there, killed after it",
     "zad7.txt\r\nkeep\r\n",
     "zad1.txt\r\n",
     true,
     "zad1.txt\r\n",
     {"imenaZad.txt", "zad1.txt", "zad7.txt"}},
    {"a delete killed before its index",
     kRemove7,
     "zad1.txt\r\nzad7.txt\r\n",
     true,
     "zad1.txt\r\nzad7.txt\r\n",
     {"imenaZad.txt", "zad1.txt", "zad7.txt"}},
    {"a delete killed after its index",
     kRemove7,
     "zad1.txt\r\n",
     true,
     "zad1.txt\r\n",
     {"imenaZad.txt", "zad1.txt"}},
    {"the task file removed by hand while announced",
     kRemove7,
     "zad7.txt\r\nzad1.txt\r\n",
     false,
     "zad1.txt\r\n",
     {"imenaZad.txt", "zad1.txt"}},
    {"the first save, killed before its index", kRemove7, "-", true, "-", {"zad1.txt"}},
    {"not one of ours",
     "../x\r\nremove\r\n",
     "zad1.txt\r\n",
     true,
     "zad1.txt\r\n",
     {"imenaZad.txt", "zad1.txt", "zad7.txt"}},
    {"a record without the file's lines (left by an older version)",
     "zad7.txt\r\nremove\r\n",
     "zad1.txt\r\n",
     true,
     "zad1.txt\r\n",
     {"imenaZad.txt", "zad1.txt", "zad7.txt"}},
    {"a stale record, and an unlisted file of that name made after it",
     "zad7.txt\r\nremove\r\n" + kFile7 + "tacnost\r\n",
     "zad1.txt\r\n",
     true,
     "zad1.txt\r\n",
     {"imenaZad.txt", "zad1.txt", "zad7.txt"}},
    {"cut short",
     "zad7.txt\r\n",
     "zad1.txt\r\n",
     true,
     "zad1.txt\r\n",
     {"imenaZad.txt", "zad1.txt", "zad7.txt"}},
};

class PendingChangeTest : public testing::ScratchDirTest {};

TEST_F(PendingChangeTest, TheNextCommandLeavesEveryTaskWholeOrGone) {
    // Each command that takes the lock repairs first: the list, a load, a save.
    const std::vector<std::pair<const char*, void (*)()>> commands = {
        {"list", [] { ReadTaskList(); }},
        {"load", [] { LoadChosenTask("1"); }},
        {"save", [] { SaveNewTask(testing::Named("2")); }},
    };
    for (const auto& [command, run] : commands) {
        for (const HalfDone& row : kHalfDone) {
            // The fixture gives one directory per test, not per row, so what the previous row left
            // must be cleared first.
            for (const auto& entry : fs::directory_iterator(".")) {
                fs::remove_all(entry.path());
            }
            WriteBytes(kPendingFileName, row.pending);
            if (row.index != "-") {
                WriteBytes(kIndexFileName, row.index);
            }
            // Present in every row. In the row without an index it is unlisted and still stays,
            // because the record does not announce it.
            WriteBytes("zad1.txt", kFile7);
            if (row.taskFile) {
                WriteBytes("zad7.txt", kFile7);
            }
            run();
            if (std::string(command) == "save") {
                // The save's own task goes on top of what the repair left.
                if (!fs::exists("zad2.txt")) {
                    // ADD_FAILURE does not leave the function, so the continue skips the checks
                    // that need the saved file and goes on with the next row.
                    ADD_FAILURE() << row.why << ": the save after the repair failed";
                    continue;
                }
                fs::remove("zad2.txt");
                const std::string index = ReadBytes(kIndexFileName);
                // The new name is appended to the repaired index. With no index before, the save
                // starts one that holds just "zad2.txt".
                const std::string expected =
                    (row.indexAfter == "-" ? "" : row.indexAfter) + "zad2.txt\r\n";
                EXPECT_EQ(index, expected) << command << ": " << row.why;
                continue;
            }
            EXPECT_EQ(DirectoryEntries(), row.entriesAfter) << command << ": " << row.why;
            if (row.indexAfter != "-") {
                EXPECT_EQ(ReadBytes(kIndexFileName), row.indexAfter) << command << ": " << row.why;
            }
        }
    }
}

// Without a readable index the repair cannot tell whether zad7.txt is listed, so it must leave
// everything, the record included, for a later command. The surviving record is the telling part:
// with a readable index, a record this short is dropped while the task file stays.
TEST_F(PendingChangeTest, WithAnIndexThatCannotBeReadNothingIsRepaired) {
    WriteBytes(kPendingFileName, "zad7.txt\r\nremove\r\n");
    fs::create_directory(kIndexFileName);
    WriteBytes("zad7.txt", kFile7);
    ReadTaskList();
    EXPECT_EQ(DirectoryEntries(), (Lines{kPendingFileName, kIndexFileName, "zad7.txt"}));
}

// The second save succeeds because the delete freed the name, and the last one is refused. After
// all four, no pending file may remain, whether the command succeeded or not.
TEST_F(PendingChangeTest, EveryCommandEndsItsOwnChange) {
    ASSERT_TRUE(SaveNewTask(kTask7).done);
    ASSERT_TRUE(DeleteChosenTask(true, "7").done);
    ASSERT_TRUE(SaveNewTask(kTask7).done);
    ASSERT_EQ(SaveNewTask(kTask7).Text(), kMessageNameTaken);
    EXPECT_EQ(DirectoryEntries(), (Lines{kIndexFileName, "zad7.txt"}));
}

} // namespace
} // namespace gradijent
