// A delete removes a task file only where a change could replace it, says why it
// refuses, and takes the index line out before the file, so that a failure in between
// leaves the task whole.
#include "storage/as_non_root.hpp"
#include "storage/scratch_dir.hpp"
#include "storage/task7.hpp"
#include "storage/task_commands.hpp"
#include "storage/task_index.hpp"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <string>
#include <vector>

namespace gradijent {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using testing::kTask7;
using testing::Named;
using testing::ReadBytes;
using testing::WriteBytes;

// Passes the scratch directory to every command explicitly, where ChooserTest relies on the
// default one.
class DeleteRulesTest : public testing::ScratchDirTest {
  protected:
    fs::path At(const std::string& name) const { return dir() / name; }
};

// The leftover index line has to go even though there is no file to remove. The second save and
// the load then show that the name is fully usable again.
TEST_F(DeleteRulesTest, ANameListedWithoutItsFileCanBeDeletedAndSavedAgain) {
    ASSERT_TRUE(SaveNewTask(Named("1"), dir()).done);
    ASSERT_TRUE(SaveNewTask(kTask7, dir()).done);
    fs::remove(At("zad7.txt"));
    const StorageResult deleted = DeleteChosenTask(true, "7", dir());
    EXPECT_TRUE(deleted.done);
    EXPECT_EQ(deleted.Text(), "");
    EXPECT_EQ(ReadBytes(At("imenaZad.txt")), "zad1.txt\r\n");
    EXPECT_EQ(SaveNewTask(kTask7, dir()).Text(), "");
    EXPECT_TRUE(LoadChosenTask("7", dir()).done);
}

TEST_F(DeleteRulesTest, WhatIsNotARegularFileOrAnIndexThatCannotBeReadDeletesNothing) {
    ASSERT_TRUE(SaveNewTask(kTask7, dir()).done);
    ASSERT_TRUE(SaveNewTask(Named("dir"), dir()).done);
    // Saving first gives "dir" its index line; then a directory takes the place of its file. The
    // delete must notice this before it touches the index.
    fs::remove(At("zaddir.txt"));
    fs::create_directory(At("zaddir.txt"));
    const std::string index = ReadBytes(At("imenaZad.txt"));
    EXPECT_EQ(DeleteChosenTask(true, "dir", dir()).Text(), "Fajl zaddir.txt nije obican fajl!");
    EXPECT_EQ(ReadBytes(At("imenaZad.txt")), index);
    EXPECT_TRUE(fs::is_directory(At("zaddir.txt")));

    // Now the index itself is a directory. The task file is sound, but without a readable index
    // its line cannot be taken out, so the file must stay too.
    fs::rename(At("imenaZad.txt"), At("saved.txt"));
    fs::create_directory(At("imenaZad.txt"));
    const StorageResult refused = DeleteChosenTask(true, "7", dir());
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(refused.Text(), "Fajl imenaZad.txt nije obican fajl!");
    EXPECT_TRUE(fs::exists(At("zad7.txt"))) << "deleted while the index could not be read";
}

#if !defined(_WIN32)

// One row of DeleteRefusal: who owns what and with which modes, and what a delete and then a
// change must answer.
struct ProtectedFile {
    const char* name;
    bool needsRoot;        // the file belongs to another user
    mode_t directoryMode;  // of the scratch directory
    mode_t taskMode;       // of zad7.txt
    bool taskIsOthers;     // zad7.txt belongs to root
    bool indexIsProtected; // imenaZad.txt cannot be written
    std::string deleteMessage;
    std::string changeMessage;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const ProtectedFile& row, std::ostream* out) {
    *out << row.name;
}

class DeleteRefusal : public DeleteRulesTest,
                      public ::testing::WithParamInterface<ProtectedFile> {};

// Each row once deleted the file that change refused to replace, or deleted the file and
// then failed at the index, leaving a listed name without its file.
TEST_P(DeleteRefusal, ChangesNothingAndSaysWhy) {
    const ProtectedFile& row = GetParam();
    if (row.needsRoot && ::geteuid() != 0) {
        GTEST_SKIP() << "needs a file of another user: runs when the tests run as root";
    }
    ASSERT_TRUE(SaveNewTask(Named("1"), dir()).done);
    ASSERT_TRUE(SaveNewTask(kTask7, dir()).done);
    // Under root the saved files belong to root, so the task file is handed to the user the checks
    // run as unless the row wants a foreign owner. A group of -1 leaves the group alone.
    const uid_t owner = row.taskIsOthers ? 0 : testing::NonRootUser();
    ASSERT_EQ(::chown(At("zad7.txt").c_str(), owner, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chmod(At("zad7.txt").c_str(), row.taskMode), 0);
    // A protected index keeps its creator as owner and loses its write bits. Otherwise it goes to
    // the checking user, so that the index cannot be the cause of the refusal.
    if (row.indexIsProtected) {
        ASSERT_EQ(::chmod(At("imenaZad.txt").c_str(), 0444), 0);
    } else {
        ASSERT_EQ(
            ::chown(At("imenaZad.txt").c_str(), testing::NonRootUser(), static_cast<gid_t>(-1)), 0);
    }
    ASSERT_EQ(::chmod(dir().c_str(), row.directoryMode), 0);
    const std::string task = ReadBytes(At("zad7.txt"));
    const std::string index = ReadBytes(At("imenaZad.txt"));
    bool skipped = false;
    const std::string failure = testing::AsNonRoot(
        dir(),
        [&] {
            const StorageResult deleted = DeleteChosenTask(true, "7", dir());
            // The right text is not enough: the result must also be not done and be classed as a
            // write error.
            if (deleted.Text() != row.deleteMessage || deleted.done || !deleted.IsWriteError()) {
                return "delete gave \"" + deleted.Text() + "\"";
            }
            if (ReadBytes(At("zad7.txt")) != task || ReadBytes(At("imenaZad.txt")) != index) {
                return std::string("delete changed a file");
            }
            // Runs on the files the refused delete left behind. In the row with the protected
            // index it succeeds, because a change writes only the task file.
            const StorageResult changed = ChangeChosenTask("7", Named("7"), dir());
            if (changed.Text() != row.changeMessage) {
                return "change gave \"" + changed.Text() + "\"";
            }
            return std::string();
        },
        skipped);
    if (skipped) {
        GTEST_SKIP() << "root cannot give up its rights here";
    }
    EXPECT_EQ(failure, "");
    // The index is compared again after the change, but zad7.txt is not, since the change may have
    // rewritten it.
    EXPECT_EQ(ReadBytes(At("imenaZad.txt")), index);
    EXPECT_EQ(ReadTaskList(dir()).names, (Lines{"1", "7"}));
}

const char* const kCannotChange = "Fajl zad7.txt nije moguce snimiti.";
const char* const kReadOnly = "Fajl zad7.txt je zasticen od pisanja; zadatak nije obrisan.";

// Mode 01777 sets the sticky bit, under which only the owner of the file or directory, or root,
// may remove or rename an entry. That row's file is writable by all (0666), so ownership alone
// causes the refusal; in the row before it, 0644 leaves other users no write permission.
const ProtectedFile kProtectedFiles[] = {
    {"read_only_task_file", false, 0777, 0444, false, false, kReadOnly, kCannotChange},
    {"another_users_file", true, 0777, 0644, true, false, kReadOnly, kCannotChange},
    {"another_users_file_in_a_sticky_directory", true, 01777, 0666, true, false,
     "Fajl zad7.txt pripada drugom korisniku; zadatak nije obrisan.", kCannotChange},
    {"index_that_cannot_be_written", false, 0777, 0644, false, true,
     "Fajl imenaZad.txt nije moguce snimiti.", ""},
};

// The row names become part of the test names, so they may hold only letters, digits and
// underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(Rows, DeleteRefusal, ::testing::ValuesIn(kProtectedFiles),
                         [](const ::testing::TestParamInfo<ProtectedFile>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DeleteRulesTest, ASaveWhoseIndexCannotBeWrittenLeavesNoTaskFile) {
    ASSERT_TRUE(SaveNewTask(Named("1"), dir()).done);
    ASSERT_EQ(::chmod(At("imenaZad.txt").c_str(), 0444), 0);
    // Under root the index is made root's own, so the user taken on by the child neither owns it
    // nor may write it.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(At("imenaZad.txt").c_str(), 0, 0), 0);
    }
    bool skipped = false;
    const std::string failure = testing::AsNonRoot(
        dir(),
        [&] {
            const StorageResult saved = SaveNewTask(kTask7, dir());
            return saved.Text() == "Fajl imenaZad.txt nije moguce snimiti."
                       ? std::string()
                       : "save gave \"" + saved.Text() + "\"";
        },
        skipped);
    if (skipped) {
        GTEST_SKIP() << "root cannot give up its rights here";
    }
    EXPECT_EQ(failure, "");
    // Either the save stops before writing the task file or it takes the file back; both satisfy
    // this check.
    EXPECT_FALSE(fs::exists(At("zad7.txt"))) << "a task file that nothing lists";
}

#endif // !_WIN32

} // namespace
} // namespace gradijent
