#include "storage/scratch_dir.hpp"
#include "storage/task7.hpp"
#include "storage/task_commands.hpp"
#include "storage/task_file.hpp"
#include "storage/text_file.hpp"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <signal.h>
#include <sys/resource.h>
#endif

#include <string>
#include <vector>

namespace gradijent {
namespace {

using Lines = std::vector<std::string>;
using testing::DirectoryEntries;
using testing::ReadBytes;
using testing::WriteBytes;

class AtomicWriteTest : public testing::ScratchDirTest {};

// A write in place would change the bytes that a second link to the old file sees; a
// rename over the target leaves the old file whole.
TEST_F(AtomicWriteTest, ReplacesTheFileInsteadOfOverwritingIt) {
    WriteBytes("zad7.txt", "old\r\n");
    std::filesystem::create_hard_link("zad7.txt", "old-link");
    WriteFileAtomically("zad7.txt", "new\r\n");
    EXPECT_EQ(ReadBytes("zad7.txt"), "new\r\n");
    EXPECT_EQ(ReadBytes("old-link"), "old\r\n");
    EXPECT_EQ(DirectoryEntries(), (Lines{"old-link", "zad7.txt"}));
}

#if !defined(_WIN32) // a file size limit stands in for the full disk; Windows has none
// Simulates a disk that fills up in the middle of the write: the earlier file stays as
// it was, and no temporary file remains.
TEST_F(AtomicWriteTest, FailedWriteLeavesTheEarlierFileWhole) {
    const std::string earlier = "brojzad\r\n7\r\n";
    WriteBytes("zad7.txt", earlier);
    const std::string large(64 * 1024, 'x');

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto savedSignal = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = WriteFileAtomically("zad7.txt", large);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, savedSignal);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes("zad7.txt"), earlier);
    EXPECT_EQ(DirectoryEntries(), Lines{"zad7.txt"});
}
#endif

TEST_F(AtomicWriteTest, TaskFileWrittenTwiceLeavesOnlyTheTaskFile) {
    StoredTask task{"7", {"X", {"X<=1"}, "0", "0", "0.1", "10", true}};
    WriteNewTaskFile(task);
    task.task.objective = "Y";
    WriteChangedTaskFile("7", task);
    EXPECT_EQ(DirectoryEntries(), Lines{"zad7.txt"});
    EXPECT_EQ(ReadTaskFile("7").task.task.objective, "Y");
}

#if defined(_WIN32)
// The read-only attribute is what the user sets to keep a file: a replace would drop it.
TEST_F(AtomicWriteTest, AReadOnlyTaskFileIsNotReplaced) {
    ASSERT_TRUE(SaveNewTask(testing::kTask7).done);
    ASSERT_TRUE(::SetFileAttributesW(L"zad7.txt", FILE_ATTRIBUTE_READONLY));
    const std::string before = ReadBytes("zad7.txt");
    StoredTask changed = testing::kTask7;
    changed.task.objective = "X";
    EXPECT_EQ(ChangeChosenTask("7", changed).Text(), "Fajl zad7.txt nije moguce snimiti.");
    EXPECT_EQ(ReadBytes("zad7.txt"), before);
    ::SetFileAttributesW(L"zad7.txt", FILE_ATTRIBUTE_NORMAL);
}

// While one holder has the storage lock, nobody else gets it; afterwards anybody does.
TEST_F(AtomicWriteTest, TheStorageLockExcludesOthersAndItsFileIsHidden) {
    const auto otherCanLock = [] {
        HANDLE file = ::CreateFileA(kLockFileName, GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            return false;
        }
        OVERLAPPED whole{};
        const bool locked = ::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY,
                                         0, MAXDWORD, MAXDWORD, &whole) != 0;
        if (locked) {
            ::UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &whole);
        }
        ::CloseHandle(file);
        return locked;
    };
    {
        const StorageLock lock(".");
        ASSERT_TRUE(lock.Held());
        EXPECT_FALSE(otherCanLock());
        const DWORD attributes = ::GetFileAttributesA(kLockFileName);
        ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
        EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0U);
    }
    EXPECT_TRUE(otherCanLock());
}
#endif

} // namespace
} // namespace gradijent
