// What a careless or hostile user can do to the stored tasks: files that are not task
// files, two programs saving at once, files the user may not write, and temporary files
// left by a crash. Every test works on a directory of its own through the directory
// parameter, without entering it.
#include "storage/as_non_root.hpp"
#include "storage/scratch_dir.hpp"
#include "storage/task7.hpp"
#include "storage/task_commands.hpp"
#include "storage/task_file.hpp"
#include "storage/task_index.hpp"
#include "storage/text_file.hpp"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <functional>
#include <set>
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

class SafeFilesTest : public testing::ScratchDirTest {
  protected:
    // Joins the name to the scratch directory and creates nothing, so it also serves for files
    // that must not exist.
    fs::path At(const std::string& name) const { return dir() / name; }
};

// --- reading only what can be a task file --------------------------------------

struct NotATaskFile {
    // Becomes part of the test's name, where GoogleTest accepts letters, digits and underscores
    // but no blanks.
    const char* name;
    // Called once for the task file and once for the index, so it must work for whichever path it
    // is given.
    std::function<void(const fs::path&)> make; // makes the file at the path
    std::string taskMessage;                   // for zad7.txt
    std::string indexMessage;                  // for the list
};

class ReadRefusal : public SafeFilesTest, public ::testing::WithParamInterface<NotATaskFile> {};

// Each of these once hung or read until memory ran out; now each is a file that cannot
// be read, at once, and the message says why instead of calling it missing.
TEST_P(ReadRefusal, IsNotReadable) {
    // Both files get the same bad kind, so the task readers and the list reader are tried on it in
    // one run.
    GetParam().make(At("zad7.txt"));
    GetParam().make(At("imenaZad.txt"));
    EXPECT_EQ(ReadTaskFile("7", dir()).Text(), GetParam().taskMessage);
    EXPECT_EQ(LoadChosenTask("7", dir()).Text(), GetParam().taskMessage);
    // Reading by path must give the same message code, but the result then carries the whole path
    // as its file name instead of the bare zad7.txt.
    const StorageResult atPath = ReadTaskFileAt(At("zad7.txt"));
    EXPECT_EQ(atPath.message, ReadTaskFile("7", dir()).message);
    EXPECT_EQ(atPath.fileName, At("zad7.txt").string());
    const TaskList list = ReadTaskList(dir());
    EXPECT_EQ(StorageMessageText(list.message), GetParam().indexMessage);
    EXPECT_TRUE(list.names.empty());
    // Never replaced by a save either.
    EXPECT_EQ(SaveNewTask(Named("8"), dir()).message, StorageMessage::IndexUnreadable);
}

// Starts like a real task file and is then extended with zero bytes. File systems with sparse
// files need not store them, so even the gigabyte row takes little disk space.
void Sparse(const fs::path& path, std::uintmax_t size) {
    WriteBytes(path, "brojzad\r\n7\r\n");
    fs::resize_file(path, size);
}

const char* const kNotRegular = "Fajl zad7.txt nije obican fajl!";
const char* const kIndexNotRegular = "Fajl imenaZad.txt nije obican fajl!";
const char* const kTooLarge = "Fajl zad7.txt je veci od 1 MB!";
const char* const kIndexTooLarge = "Fajl imenaZad.txt je veci od 1 MB!";

// A fifo without a writer would block a plain open, and /dev/zero never ends, so the kind of file
// has to be checked before reading. The link is judged by its target. The size rows use one byte
// over the limit, the smallest size refused, and 2^30 bytes. mkfifo and /dev/zero are POSIX, hence
// the guard.
const NotATaskFile kNotTaskFiles[] = {
#if !defined(_WIN32)
    {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, kNotRegular,
     kIndexNotRegular},
    {"link_to_dev_zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, kNotRegular,
     kIndexNotRegular},
#endif
    {"directory", [](const fs::path& p) { fs::create_directory(p); }, kNotRegular,
     kIndexNotRegular},
    {"over_one_megabyte", [](const fs::path& p) { Sparse(p, kMaxStoredFileBytes + 1); }, kTooLarge,
     kIndexTooLarge},
    {"sparse_gigabyte", [](const fs::path& p) { Sparse(p, 1ULL << 30); }, kTooLarge,
     kIndexTooLarge},
};

INSTANTIATE_TEST_SUITE_P(Rows, ReadRefusal, ::testing::ValuesIn(kNotTaskFiles),
                         [](const ::testing::TestParamInfo<NotATaskFile>& info) {
                             return std::string(info.param.name);
                         });

// The other side of the limit from the over_one_megabyte row. The padding blanks follow the last
// line break, so they form one more line after the constant, which the reader ignores, and the
// task stays whole.
TEST_F(SafeFilesTest, AFileOfExactlyTheLimitIsRead) {
    std::string bytes = "brojzad\r\n7\r\nfccilja\r\nX\r\nogranicenja\r\nX<=1\r\npoctacx\r\n0\r\n"
                        "poctacy\r\n0\r\ntacnost\r\n1\r\nkonstanta\r\n1\r\n";
    bytes.resize(kMaxStoredFileBytes, ' ');
    WriteBytes(At("zad7.txt"), bytes);
    EXPECT_TRUE(ReadTaskFile("7", dir()).done);
}

// The rest needs fork, users and POSIX modes; on Windows the storage lock and the
// read-only attribute have tests of their own in atomic_write_test.
#if !defined(_WIN32)

using testing::AsNonRoot;

// --- two programs at once ----------------------------------------------------------

// Two processes saving at once; each returns how many of its saves succeeded.
std::vector<int> SaveInParallel(const fs::path& dir,
                                const std::function<std::string(int, int)>& name) {
    std::vector<pid_t> children;
    for (int process = 0; process < 2; ++process) {
        // Both children are started before either is waited for, so their saves overlap.
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The child must end in _exit. Returning would let it run the rest of the test and the
            // fixture's TearDown, which deletes the directory the other processes still use.
            int saved = 0;
            // An exit status carries 8 bits, so a count up to 255 comes through whole; 100 saves
            // stay below that.
            for (int i = 0; i < 100; ++i) {
                saved += SaveNewTask(Named(name(process, i)), dir).done ? 1 : 0;
            }
            ::_exit(saved);
        }
        children.push_back(pid);
    }
    std::vector<int> saved;
    for (const pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child that a signal ended counts as -1, which no expected result can contain: even
        // with 100 from the other child the sum is 99.
        saved.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return saved;
}

// The names run from "0-0" to "1-99", so no save has a reason to be refused. If both processes
// read the index and then wrote it back, one line would be lost and the list would hold fewer than
// 200 names.
TEST_F(SafeFilesTest, TwoProcessesSavingDifferentNamesLoseNothing) {
    const auto saved = SaveInParallel(dir(), [](int process, int i) {
        return std::to_string(process) + "-" + std::to_string(i);
    });
    EXPECT_EQ(saved, (std::vector<int>{100, 100}));
    const TaskList list = ReadTaskList(dir());
    EXPECT_EQ(list.names.size(), 200U);
    // The size alone would miss one name lost and another listed twice; the set counts distinct
    // names.
    EXPECT_EQ(std::set<std::string>(list.names.begin(), list.names.end()).size(), 200U);
    for (const std::string& name : list.names) {
        EXPECT_TRUE(ReadTaskFile(name, dir()).done) << name;
    }
    EXPECT_FALSE(fs::exists(At(kLockFileName))) << "the lock file stays behind";
}

// Both processes try the names 0 to 99. Which of them wins a name depends on timing, so just the
// sum is fixed: 63 and 37 is as good as 50 and 50.
TEST_F(SafeFilesTest, TwoProcessesSavingTheSameNamesSucceedOncePerName) {
    const auto saved = SaveInParallel(dir(), [](int, int i) { return std::to_string(i); });
    ASSERT_EQ(saved.size(), 2U);
    EXPECT_EQ(saved[0] + saved[1], 100) << "a name was reported saved twice";
    EXPECT_EQ(ReadTaskList(dir()).names.size(), 100U);
}

// --- files the user could not write in place ------------------------------------------

TEST_F(SafeFilesTest, AReadOnlyTaskFileIsNotReplaced) {
    bool skipped = false;
    // The body reports by its return value: an empty string for success, otherwise what went
    // wrong. It runs without root's rights because root may write a file whatever its mode says.
    const std::string failure = AsNonRoot(
        dir(),
        [this] {
            // Saved inside the body, so the user who later tries the change also owns the file,
            // and the mode alone stands in the way.
            if (!SaveNewTask(kTask7, dir()).done) {
                return std::string("the first save failed");
            }
            // Mode 0444. Renaming a temporary file over this one needs write permission on the
            // directory, not on the file, so the refusal has to come from a check of the file
            // itself.
            fs::permissions(At("zad7.txt"),
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            const std::string before = ReadBytes(At("zad7.txt"));
            StoredTask changed = kTask7;
            // Makes the new content differ from the old, so a replacement would show in the bytes.
            changed.task.objective = "X";
            const StorageResult result = ChangeChosenTask("7", changed, dir());
            if (result.Text() != "Fajl zad7.txt nije moguce snimiti.") {
                return "change gave \"" + result.Text() + "\"";
            }
            if (ReadBytes(At("zad7.txt")) != before) {
                return std::string("the read-only file was replaced");
            }
            return std::string();
        },
        skipped);
    if (skipped) {
        GTEST_SKIP() << "root cannot give up its rights here, and root may write any file";
    }
    EXPECT_EQ(failure, "");
}

TEST_F(SafeFilesTest, SomeoneElsesIndexInASharedDirectoryIsNotReplaced) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs a file of another user: runs when the tests run as root";
    }
    // Written while still root, so the index belongs to uid 0. Mode 0644 lets the other user read
    // it but not write it: the save gets past reading the index and must fail on replacing it.
    WriteBytes(At("imenaZad.txt"), "zad1.txt\r\n");
    ::chmod(At("imenaZad.txt").c_str(), 0644);
    bool skipped = false;
    const std::string failure = AsNonRoot(
        dir(),
        [this] {
            const StorageResult result = SaveNewTask(kTask7, dir());
            if (result.Text() != "Fajl imenaZad.txt nije moguce snimiti.") {
                return "save gave \"" + result.Text() + "\"";
            }
            return std::string();
        },
        skipped);
    if (skipped) {
        GTEST_SKIP() << "root cannot give up its rights here";
    }
    EXPECT_EQ(failure, "");
    EXPECT_EQ(ReadBytes(At("imenaZad.txt")), "zad1.txt\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(At("imenaZad.txt").c_str(), &info), 0);
    // A file put in its place by the other user would carry that user's id, even if its bytes were
    // the same.
    EXPECT_EQ(info.st_uid, 0U) << "the index changed hands";
}

TEST_F(SafeFilesTest, AReplacedFileKeepsItsMode) {
    ASSERT_TRUE(SaveNewTask(kTask7, dir()).done);
    // The change rewrites zad7.txt and the save rewrites the index, so both replacements are tried
    // under each mode. The mode in the new name is decimal, giving m384, m416 and m436, and the
    // names differ, so no save is refused as a duplicate.
    for (const mode_t mode : {0600, 0640, 0664}) {
        ASSERT_EQ(::chmod(At("zad7.txt").c_str(), mode), 0);
        ASSERT_EQ(::chmod(At("imenaZad.txt").c_str(), mode), 0);
        ASSERT_TRUE(ChangeChosenTask("7", kTask7, dir()).done);
        ASSERT_TRUE(SaveNewTask(Named("m" + std::to_string(mode)), dir()).done);
        for (const char* name : {"zad7.txt", "imenaZad.txt"}) {
            struct stat info {};
            ASSERT_EQ(::stat(At(name).c_str(), &info), 0);
            // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
            EXPECT_EQ(info.st_mode & 07777, mode) << name;
        }
    }
}

// A rename would replace the link itself and seem to work, so the link must still be one
// afterwards.
TEST_F(SafeFilesTest, ADeviceIsNeverReplaced) {
    fs::create_symlink("/dev/null", At("zad7.txt"));
    EXPECT_FALSE(WriteFileAtomically(At("zad7.txt"), "x"));
    EXPECT_TRUE(fs::is_symlink(At("zad7.txt")));
}

// --- temporary files of a crash ------------------------------------------------------

TEST_F(SafeFilesTest, StaleTemporariesAreRemovedWhenTheDirectoryIsNextWritten) {
    // Gives the id of a process that has ended. The wait matters: until it is reaped, an ended
    // child still counts as an existing process.
    const pid_t gone = ::fork();
    if (gone == 0) {
        ::_exit(0);
    }
    ::waitpid(gone, nullptr, 0);
    const std::string stale = ".gradijent-" + std::to_string(gone) + "-3.tmp";
    // The parent of the test program is still running and is not the process that does the save.
    const std::string live = ".gradijent-" + std::to_string(::getppid()) + "-1.tmp";
    // Of these four, just the file whose number belongs to an ended process may go. The third has
    // no process number and the fourth lacks the prefix.
    for (const std::string& name :
         {stale, live, std::string(".gradijent-x-1.tmp"), std::string("other.tmp")}) {
        WriteBytes(At(name), "half a task");
    }
    ASSERT_TRUE(SaveNewTask(kTask7, dir()).done);
    EXPECT_FALSE(fs::exists(At(stale)));
    EXPECT_TRUE(fs::exists(At(live))) << "a running process's file was removed";
    EXPECT_TRUE(fs::exists(At(".gradijent-x-1.tmp")));
    EXPECT_TRUE(fs::exists(At("other.tmp")));
}

// --- the history table ----------------------------------------------------------------

TEST_F(SafeFilesTest, StorageFilesAreKnownByNameAndByIdentity) {
    // The save creates both zad7.txt and the index, which the two links below need as targets.
    ASSERT_TRUE(SaveNewTask(kTask7, dir()).done);
    fs::create_symlink(At("zad7.txt"), At("link.csv"));
    fs::create_hard_link(At("imenaZad.txt"), At("hard.csv"));
    EXPECT_TRUE(IsStorageFile(At("zad7.txt"), dir()));
    EXPECT_TRUE(IsStorageFile(At("imenaZad.txt"), dir()));
    // Known by its name alone, since there is no file yet whose identity could be compared.
    EXPECT_TRUE(IsStorageFile(At("zad9.txt"), dir())) << "a task file not yet written";
    EXPECT_TRUE(IsStorageFile(At("link.csv"), dir()));
    EXPECT_TRUE(IsStorageFile(At("hard.csv"), dir()));
    EXPECT_TRUE(IsStorageFile(dir() / "." / "zad7.txt", dir()));
    EXPECT_FALSE(IsStorageFile(At("run.csv"), dir()));
    // Starts with "zad" like a task file, but does not end in ".txt".
    EXPECT_FALSE(IsStorageFile(At("zadatak.csv"), dir()));
}

#endif // !_WIN32

} // namespace
} // namespace gradijent
