// What another user or a stray file can put under the names of the lock and of the
// pending record: no command follows a link, waits on a pipe or acts on a record it did
// not write.
#if !defined(_WIN32)

#include "storage/pending_change.hpp"
#include "storage/scratch_dir.hpp"
#include "storage/task7.hpp"
#include "storage/task_commands.hpp"
#include "storage/task_index.hpp"
#include "storage/text_file.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace gradijent {
namespace {

namespace fs = std::filesystem;
using testing::DirectoryEntries;
using testing::kTask7;
using testing::ReadBytes;
using testing::WriteBytes;

// The exact bytes of a stored task, with CRLF line ends. The tests also put them under zad1.txt,
// where the number inside does not matter.
const std::string kFile7 =
    "brojzad\r\n7\r\nfccilja\r\n-X^2-Y^2+4X+6Y\r\nogranicenja\r\nX+Y<=3\r\n"
    "poctacx\r\n0\r\npoctacy\r\n0\r\ntacnost\r\n0.001\r\nkonstanta\r\n10\r\n";
// A pending record holds the file name, the action for a file the index does not list, and then
// the full content that file is to have. The content ties the record to one particular file.
const std::string kRecord7 = "zad7.txt\r\nremove\r\n" + kFile7;

// Gives a file to another user; false when this process may not (not root).
bool GiveAway(const fs::path& path) {
    // lchown changes a link itself, never the file it points to.
    return ::geteuid() == 0 && ::lchown(path.c_str(), 65534, 65534) == 0;
}

struct StrangeFile {
    const char* what;
    std::function<bool(const fs::path&)> make; // false: cannot be made here
    StorageMessage message;                    // what a save says, naming the lock
};

// Each entry takes the lock's name before a command runs. Opening a pipe can block until another
// process opens its other end, and creating a file through the dangling link would make
// outside/created, which the test looks for.
const StrangeFile kStrangeLocks[] = {
    {"a pipe", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0666) == 0; },
     StorageMessage::FileNotRegular},
    {"a link to a file that does not exist yet",
     [](const fs::path& p) {
         fs::create_directory("outside");
         fs::create_symlink("outside/created", p);
         return true;
     },
     StorageMessage::FileNotRegular},
    {"a link to a regular file",
     [](const fs::path& p) {
         WriteBytes("elsewhere", "x");
         fs::create_symlink("elsewhere", p);
         return true;
     },
     StorageMessage::FileNotRegular},
    {"a directory", [](const fs::path& p) { return fs::create_directory(p); },
     StorageMessage::FileNotRegular},
    {"another user's file",
     [](const fs::path& p) {
         // Without root the file is made but cannot be given away; the row is then skipped and the
         // next Clear removes the file.
         WriteBytes(p, "");
         return GiveAway(p);
     },
     StorageMessage::CannotWrite},
};

class HostileFilesTest : public testing::ScratchDirTest {
  protected:
    // Empties the directory between rows, since all rows of a table share one fixture. A link is
    // removed itself, not followed.
    void Clear() {
        for (const auto& entry : fs::directory_iterator(".")) {
            fs::remove_all(entry.path());
        }
    }
};

TEST_F(HostileFilesTest, AStrangeLockIsRefusedAtOnceAndNamed) {
    for (const StrangeFile& row : kStrangeLocks) {
        Clear();
        WriteBytes(kIndexFileName, "zad1.txt\r\n");
        WriteBytes("zad1.txt", kFile7);
        if (!row.make(kLockFileName)) {
            continue; // another user's file needs root
        }
        // Taken after the strange lock is in place, so the comparison below covers the lock's own
        // entry as well as any file a command might add.
        const std::vector<std::string> before = DirectoryEntries();
        const StorageResult saved = SaveNewTask(kTask7);
        EXPECT_FALSE(saved.done) << row.what;
        EXPECT_EQ(saved.message, row.message) << row.what;
        EXPECT_EQ(saved.fileName, kLockFileName) << row.what;
        const StorageResult deleted = DeleteChosenTask(true, "1");
        EXPECT_FALSE(deleted.done) << row.what;
        EXPECT_EQ(deleted.fileName, kLockFileName) << row.what;
        EXPECT_FALSE(ChangeChosenTask("1", kTask7).done) << row.what;
        // The list still reads, without the lock.
        EXPECT_EQ(ReadTaskList().names, std::vector<std::string>{"1"}) << row.what;
        EXPECT_EQ(DirectoryEntries(), before) << row.what;
        EXPECT_FALSE(fs::exists("outside/created")) << row.what;
        EXPECT_EQ(ReadBytes("zad1.txt"), kFile7) << row.what;
    }
}

TEST_F(HostileFilesTest, TheLockNamesItselfInTheMessage) {
    fs::create_directory(kLockFileName);
    EXPECT_EQ(SaveNewTask(kTask7).Text(), "Fajl .imenaZad.txt.lock nije obican fajl!");
}

struct StrangeRecord {
    const char* what;
    std::function<bool()> make; // makes the record and zad7.txt; false: cannot here
};

const StrangeRecord kStrangeRecords[] = {
    {"a link to a record that would remove zad7.txt",
     [] {
         WriteBytes("record", kRecord7);
         fs::create_symlink("record", kPendingFileName);
         WriteBytes("zad7.txt", kFile7);
         return true;
     }},
    {"a pipe",
     [] {
         WriteBytes("zad7.txt", kFile7);
         return ::mkfifo(kPendingFileName, 0666) == 0;
     }},
    {"another user's record",
     [] {
         WriteBytes(kPendingFileName, kRecord7);
         WriteBytes("zad7.txt", kFile7);
         return GiveAway(kPendingFileName);
     }},
    {"zad7.txt with the same lines but other line ends",
     [] {
         WriteBytes(kPendingFileName, kRecord7);
         std::string lf = kFile7;
         // Erases the CR of each pair, after which the search resumes at the LF that moved into
         // its place. The lines read the same, but the bytes no longer match the record.
         for (std::size_t at = lf.find("\r\n"); at != std::string::npos; at = lf.find("\r\n", at)) {
             lf.erase(at, 1);
         }
         WriteBytes("zad7.txt", lf);
         return true;
     }},
    {"zad7.txt changed after the record was written",
     [] {
         WriteBytes(kPendingFileName, kRecord7);
         WriteBytes("zad7.txt", kFile7 + "\r\n");
         return true;
     }},
};

TEST_F(HostileFilesTest, ARecordThisCommandDidNotWriteRemovesNothing) {
    for (const StrangeRecord& row : kStrangeRecords) {
        Clear();
        WriteBytes(kIndexFileName, "zad1.txt\r\n");
        WriteBytes("zad1.txt", kFile7);
        if (!row.make()) {
            continue;
        }
        const std::string before = ReadBytes("zad7.txt");
        // Reading the list is the step that would act on a pending record, so it is the only
        // command needed here.
        EXPECT_EQ(ReadTaskList().names, std::vector<std::string>{"1"}) << row.what;
        ASSERT_TRUE(fs::exists("zad7.txt")) << row.what;
        EXPECT_EQ(ReadBytes("zad7.txt"), before) << row.what;
        EXPECT_EQ(ReadBytes(kIndexFileName), "zad1.txt\r\n") << row.what;
    }
}

// Ties kRecord7 to what AnnounceChange really writes. If the format changed and the constant did
// not, the rows above could pass merely because their records were unreadable.
TEST_F(HostileFilesTest, TheRecordOfASaveNamesTheBytesItWrites) {
    ASSERT_TRUE(AnnounceChange("zad7.txt", UnlistedFile::Remove, ".", NewTaskFileLines(kTask7)));
    EXPECT_EQ(ReadBytes(kPendingFileName), kRecord7);
}

TEST_F(HostileFilesTest, TheListRemovesTheTemporaryOfAKilledWrite) {
    // Above the largest process number Linux hands out.
    WriteBytes(".gradijent-99999999-3.tmp", "half");
    WriteBytes(kIndexFileName, "zad1.txt\r\n");
    // The returned list is not needed; the test is about what the read does to the directory.
    ReadTaskList();
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{kIndexFileName});
}

} // namespace
} // namespace gradijent

#endif
