#include "storage/scratch_dir.hpp"
#include "storage/task_file.hpp"
#include "storage/text_file.hpp"

#include <gtest/gtest.h>

#if !defined(_WIN32)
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
    StoredTask task{"7", "X", {"X<=1"}, "0", "0", "0.1", "10"};
    WriteNewTaskFile(task);
    task.objective = "Y";
    WriteChangedTaskFile("7", task);
    EXPECT_EQ(DirectoryEntries(), Lines{"zad7.txt"});
    EXPECT_EQ(ReadTaskFile("7").task.objective, "Y");
}

} // namespace
} // namespace gradijent
