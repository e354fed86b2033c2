/*
 * Exercises the commands behind the task chooser: listing, loading, changing and deleting stored
 * tasks in a scratch directory. A task lives in two places, its own file "zad<name>.txt" and a
 * line in the index imenaZad.txt, and the tests check both after each command. Most cases save
 * tasks first, run one command, then compare the message, the directory entries and the raw bytes.
 * Refused commands must leave all of these as they were.
 */
#include "storage/scratch_dir.hpp"
#include "storage/task7.hpp"
#include "storage/task_commands.hpp"
#include "storage/task_file.hpp"
#include "storage/task_index.hpp"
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

class ChooserTest : public testing::ScratchDirTest {
  protected:
    // A failed ASSERT leaves only this helper, not the calling test, so the test goes on and the
    // name in the message tells which save failed.
    void Save(const std::string& name) { ASSERT_EQ(SaveNewTask(Named(name)).Text(), "") << name; }
};

// --- the list ---------------------------------------------------------------

TEST_F(ChooserTest, ListWithoutIndexSaysThereAreNoTasks) {
    const TaskList list = ReadTaskList();
    EXPECT_EQ(StorageMessageText(list.message), kMessageNoStoredTasks);
    EXPECT_TRUE(list.names.empty());
}

// Six lines give six names, so positions in the list match lines in the index. The blank line,
// "bogus" and "zad.txt" each give an empty name, a lone CR ends a line just as LF does, and only
// the last ".txt" is cut, which keeps "1.5" whole. The spaces in " 2 " stay.
TEST_F(ChooserTest, ListHasOneNamePerIndexLine) {
    WriteBytes("imenaZad.txt", "zad7.txt\r\nzad1.5.txt\r\n\r\nzad 2 .txt\nbogus\rzad.txt");
    const TaskList list = ReadTaskList();
    EXPECT_EQ(StorageMessageText(list.message), "");
    EXPECT_EQ(list.names, (Lines{"7", "1.5", "", " 2 ", "", ""}));
}

// --- loading a chosen task ---------------------------------------------------

TEST_F(ChooserTest, LoadShowsTheStoredFieldsUnderTheIndexName) {
    StoredTask task = Named("1.5");
    // The empty line between two constraints must survive the round trip.
    task.task.constraints = {"X<=1", "", "Y<=2"};
    ASSERT_EQ(SaveNewTask(task).Text(), "");
    const std::string name = ReadTaskList().names.at(0);
    const StorageResult chosen = LoadChosenTask(name);
    EXPECT_TRUE(chosen.done);
    EXPECT_EQ(chosen.Text(), "");
    EXPECT_EQ(chosen.task, task);
}

TEST_F(ChooserTest, LoadReportsWhatItCannotShow) {
    // The file stops after the poctacx value, so poctacy, tacnost and konstanta are absent and the
    // task counts as broken.
    WriteBytes("zadbroken.txt",
               "brojzad\r\nbroken\r\nfccilja\r\nX\r\nogranicenja\r\npoctacx\r\n1\r\n");
    const struct {
        std::string name;
        std::string message;
    } cases[] = {
        {"", ""},
        {"7", kMessageChosenTaskMissing},
        {"broken", kMessageTaskBroken},
    };
    // An empty name, as a malformed index line gives, is refused without a message. Each refusal
    // also returns a default StoredTask, so no half-read fields reach the caller.
    for (const auto& c : cases) {
        const StorageResult chosen = LoadChosenTask(c.name);
        EXPECT_FALSE(chosen.done) << "name \"" << c.name << "\"";
        EXPECT_EQ(chosen.Text(), c.message) << "name \"" << c.name << "\"";
        EXPECT_EQ(chosen.task, StoredTask{}) << "name \"" << c.name << "\"";
    }
}

// "/in" would reach the readable task file zad/in.txt; a name with "/" is never opened.
TEST_F(ChooserTest, LoadNeverReadsThroughASlash) {
    std::filesystem::create_directory("zad");
    WriteBytes("zad/in.txt", "brojzad\r\n\r\nfccilja\r\nX\r\nogranicenja\r\npoctacx\r\n1\r\n"
                             "poctacy\r\n2\r\ntacnost\r\n3\r\nkonstanta\r\n4\r\n");
    const StorageResult chosen = LoadChosenTask("/in");
    EXPECT_FALSE(chosen.done);
    EXPECT_EQ(chosen.Text(), kMessageChosenTaskMissing);
}

// --- changing a chosen task --------------------------------------------------

TEST_F(ChooserTest, ChangeRewritesTheTaskFileOnly) {
    Save("7");
    const std::string index = ReadBytes("imenaZad.txt");
    // The name in the fields is ignored in favour of the chosen one. Constraints are trimmed and
    // the blank one at the end is dropped, so three entries come back as two, while the spaces
    // around the objective are kept.
    const StoredTask fields{"ignored", {" X+Y ", {" X<=1 ", "", " "}, "1", "2", "0.1", "5", true}};
    EXPECT_EQ(ChangeChosenTask("7", fields).Text(), "");
    EXPECT_EQ(ReadBytes("imenaZad.txt"), index);
    EXPECT_EQ(DirectoryEntries(), (Lines{"imenaZad.txt", "zad7.txt"}));
    const StorageResult read = ReadTaskFile("7");
    ASSERT_EQ(read.done, true);
    EXPECT_EQ(read.task, (StoredTask{"7", {" X+Y ", {"X<=1", ""}, "1", "2", "0.1", "5", true}}));
}

// The first three rows each empty one required field. The fourth breaks two rules at once, an
// empty objective and no chosen name, and so fixes which message wins.
TEST_F(ChooserTest, ChangeRefusalsWriteNothing) {
    Save("7");
    const std::string file = ReadBytes("zad7.txt");
    StoredTask noObjective = kTask7;
    noObjective.task.objective = "";
    StoredTask noConstraints = kTask7;
    noConstraints.task.constraints.clear();
    StoredTask noConstant = kTask7;
    noConstant.task.constant = "";
    const struct {
        const char* why;
        std::string name;
        StoredTask fields;
        std::string message;
    } cases[] = {
        {"empty objective", "7", noObjective, kMessageChangeFieldEmpty},
        {"empty memo", "7", noConstraints, kMessageChangeFieldEmpty},
        {"empty constant", "7", noConstant, kMessageChangeFieldEmpty},
        {"fields are tested before the name", "", noObjective, kMessageChangeFieldEmpty},
        {"no task chosen", "", kTask7, kMessageNoTaskChosen},
        {"name with /", "/x", kTask7, kMessageUnsafeName},
        {"name with a line break", "7\n", kTask7, kMessageUnsafeName},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChangeChosenTask(c.name, c.fields).Text(), c.message) << c.why;
        EXPECT_EQ(DirectoryEntries(), (Lines{"imenaZad.txt", "zad7.txt"})) << c.why;
        EXPECT_EQ(ReadBytes("zad7.txt"), file) << c.why;
    }
}

// A change racing a delete once wrote the deleted task back as a file nothing lists.
TEST_F(ChooserTest, ChangeWritesNoTaskThatIsNeitherListedNorThere) {
    Save("7");
    Save("8");
    ASSERT_TRUE(DeleteChosenTask(true, "7").done);
    EXPECT_EQ(ChangeChosenTask("7", kTask7).Text(), kMessageChosenTaskMissing);
    EXPECT_EQ(DirectoryEntries(), (Lines{"imenaZad.txt", "zad8.txt"}));
    // Listed without its file: the change gives the task its file again.
    std::filesystem::remove("zad8.txt");
    // The index line for "8" is enough for the change to go ahead, whereas "7" above had neither
    // line nor file.
    EXPECT_EQ(ChangeChosenTask("8", kTask7).Text(), "");
    EXPECT_TRUE(ReadTaskFile("8").done);
}

// --- deleting a chosen task --------------------------------------------------

TEST_F(ChooserTest, DeletingTheOnlyTaskLeavesAnEmptyIndex) {
    Save("7");
    const StorageResult outcome = DeleteChosenTask(true, "7");
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.Text(), "");
    EXPECT_EQ(DirectoryEntries(), Lines{"imenaZad.txt"});
    // The index stays as a file of zero bytes. Removing it would make the next list report that
    // there are no stored tasks, as ListWithoutIndexSaysThereAreNoTasks expects for a missing
    // index.
    EXPECT_EQ(ReadBytes("imenaZad.txt"), "");
    const TaskList list = ReadTaskList();
    EXPECT_EQ(StorageMessageText(list.message), "") << "an empty index is not a missing one";
    EXPECT_TRUE(list.names.empty());
}

// The names "1" and "1.5" share a beginning, so index lines have to be matched whole: deleting
// "1.5" must leave "zad1.txt" listed.
TEST_F(ChooserTest, DeleteRemovesOnlyItsOwnLine) {
    for (const char* name : {"1", "1.5", "2", "3"}) {
        Save(name);
    }
    // A name holding "." used to come back cut at it and was lost from the index.
    EXPECT_EQ(DeleteChosenTask(true, "2").Text(), "");
    EXPECT_EQ(ReadBytes("imenaZad.txt"), "zad1.txt\r\nzad1.5.txt\r\nzad3.txt\r\n");
    EXPECT_EQ(DeleteChosenTask(true, "1.5").Text(), "");
    EXPECT_EQ(ReadBytes("imenaZad.txt"), "zad1.txt\r\nzad3.txt\r\n");
    EXPECT_EQ(DirectoryEntries(), (Lines{"imenaZad.txt", "zad1.txt", "zad3.txt"}));
}

TEST_F(ChooserTest, DeleteWorksOnTheIndexAsItIsNow) {
    Save("1");
    Save("2");
    const TaskList opened = ReadTaskList();
    ASSERT_EQ(opened.names, (Lines{"1", "2"}));
    // Meanwhile another task is saved and the index gets an empty line: the chooser's
    // list knows neither.
    Save("3");
    WriteBytes("imenaZad.txt", ReadBytes("imenaZad.txt") + "\r\n");
    EXPECT_EQ(DeleteChosenTask(true, "1").Text(), "");
    // Only the line of "1" is gone. Writing back the list read earlier would have lost both "3"
    // and the blank line.
    EXPECT_EQ(ReadBytes("imenaZad.txt"), "zad2.txt\r\nzad3.txt\r\n\r\n");
}

// The one case here where a command succeeds and still has a message: the task file is gone, but
// there was no index to take its line from.
TEST_F(ChooserTest, DeleteWithoutAnIndexKeepsTheFileDeleted) {
    Save("7");
    std::filesystem::remove("imenaZad.txt");
    const StorageResult outcome = DeleteChosenTask(true, "7");
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.Text(), "Ili nema snimljenih zadataka ili je fajl \"imenaZad.txt\" obrisan!");
    EXPECT_EQ(DirectoryEntries(), Lines{});
}

// All five refusals share one message. "/x" would name the existing zad/x.txt, so that row fails
// if the slash is not caught. The directory zaddir.txt has no index line here; a listed one gets a
// message of its own, as DeleteRulesTest shows.
TEST_F(ChooserTest, DeleteRefusalsChangeNothing) {
    Save("7");
    std::filesystem::create_directory("zaddir.txt");
    std::filesystem::create_directory("zad");
    WriteBytes("zad/x.txt", "not a task of this directory");
    const struct {
        const char* why;
        bool itemChosen;
        std::string name;
    } cases[] = {
        {"no item chosen", false, "7"},
        {"no such task file", true, "8"},
        {"a directory is not a task file", true, "dir"},
        {"a name with / is never deleted", true, "/x"},
        {"a name with a control character", true, "7\x01"},
    };
    const Lines before{"imenaZad.txt", "zad", "zad7.txt", "zaddir.txt"};
    for (const auto& c : cases) {
        const StorageResult outcome = DeleteChosenTask(c.itemChosen, c.name);
        EXPECT_FALSE(outcome.done) << c.why;
        EXPECT_EQ(outcome.Text(), kMessageChooseTaskToDelete) << c.why;
        EXPECT_EQ(DirectoryEntries(), before) << c.why;
        EXPECT_EQ(ReadBytes("imenaZad.txt"), "zad7.txt\r\n") << c.why;
    }
    EXPECT_TRUE(std::filesystem::exists("zad/x.txt"));
}

// A file without an index line can still be deleted by name, and the lines of other tasks are
// untouched.
TEST_F(ChooserTest, DeleteOfATaskTheIndexNoLongerListsLeavesTheIndex) {
    Save("7");
    WriteBytes("zad8.txt", "stray");
    const StorageResult outcome = DeleteChosenTask(true, "8");
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.Text(), "");
    EXPECT_EQ(ReadBytes("imenaZad.txt"), "zad7.txt\r\n");
}

} // namespace
} // namespace gradijent
