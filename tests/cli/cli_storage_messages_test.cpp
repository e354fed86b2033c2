// The messages of the stored-task commands, each with its exit status: a file that
// exists is never called missing, a delete says why it refuses, and no message or
// report carries a byte that steers the terminal.
#include "cli_directory.hpp"
#include "run_command.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace gradijent {
namespace {

using test::CliDirectory;
using test::kFile7;
using Args = std::vector<std::string>;
namespace fs = std::filesystem;

// The customary number of the user nobody on Linux; the test uses it as the group too.
constexpr uid_t kNobody = 65534;

// One command run in a directory that holds task 7 and its index, after `make` has disturbed them.
// Standard error is compared whole, so an empty `err` means that nothing may be printed there.
struct MessageRow {
    const char* name;
    std::function<void(const fs::path&)> make; // besides task 7 and its index
    Args args;
    int status;
    std::string err;
    bool asAnotherUser = false; // run by nobody, zad7.txt left to root
};

// GoogleTest finds this by the row's type and prints the name; otherwise it would dump the bytes
// of the struct.
void PrintTo(const MessageRow& row, std::ostream* out) {
    *out << row.name;
}

// The file begins as a valid task and is then stretched to 1048577 bytes, one over the limit, so
// only its size can be the reason for a refusal. The stream is a temporary and is closed before
// the resize.
void Sparse(const fs::path& path) {
    std::ofstream(path, std::ios::binary) << kFile7;
    fs::resize_file(path, 1024 * 1024 + 1);
}

// The old file goes first, because a pipe, a link or a directory cannot be created under a name
// that is taken.
void Replace(const fs::path& path, const std::function<void(const fs::path&)>& make) {
    fs::remove(path);
    make(path);
}

const char* const kHistoryRefusal =
    "Fajl zad7.txt je fajl snimljenih zadataka;\ntabela iteracija se ne upisuje u njega.\n";

// A complete task under a new name, so in the rows that use it only the index or the lock can stop
// the save.
const Args kSave8 = {"save", "8", "--objective", "X", "--constraint", "X<=1", "--x0", "0",
                     "--y0", "0", "--accuracy",  "1", "--constant",   "1"};

// The rows copy kSave8, which is filled at start-up in the order of definition, so it must stay
// above this table.
const MessageRow kRows[] = {
    {"show_of_a_fifo",
     [](const fs::path& d) {
         // Opening a pipe for reading normally blocks until a writer comes, so the command has to
         // notice the file's kind or it would hang here.
         Replace(d / "zad7.txt", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); });
     },
     {"show", "7"},
     2,
     "Fajl zad7.txt nije obican fajl!\n"},
    {"show_of_a_file_over_one_megabyte",
     [](const fs::path& d) { Sparse(d / "zad7.txt"); },
     {"show", "7"},
     2,
     "Fajl zad7.txt je veci od 1 MB!\n"},
    {"show_of_a_missing_task",
     [](const fs::path& d) { fs::remove(d / "zad7.txt"); },
     {"show", "7"},
     2,
     "Ne postoji odabrani zadatak! (zadatak 7)\n"},
    {"solve_of_a_directory",
     [](const fs::path& d) { fs::create_directory(d / "task.txt"); },
     {"solve", "--file", "task.txt"},
     2,
     "Fajl task.txt nije obican fajl!\n"},
    {"change_of_a_directory",
     [](const fs::path& d) {
         Replace(d / "zad7.txt", [](const fs::path& p) { fs::create_directory(p); });
     },
     {"change", "7", "--x0", "1"},
     2,
     "Fajl zad7.txt nije obican fajl!\n"},
    {"list_without_an_index",
     [](const fs::path& d) { fs::remove(d / "imenaZad.txt"); },
     {"list"},
     0,
     "Nema snimljenih zadataka!\n"},
    {"list_of_an_index_that_is_a_directory",
     [](const fs::path& d) {
         Replace(d / "imenaZad.txt", [](const fs::path& p) { fs::create_directory(p); });
     },
     {"list"},
     2,
     "Fajl imenaZad.txt nije obican fajl!\n"},
    {"list_of_an_index_over_one_megabyte",
     [](const fs::path& d) { Sparse(d / "imenaZad.txt"); },
     {"list"},
     2,
     "Fajl imenaZad.txt je veci od 1 MB!\n"},
    {"list_of_an_index_that_cannot_be_opened",
     [](const fs::path& d) {
         // The link points to itself, so opening it fails even for root, whom missing read
         // permission would not stop.
         Replace(d / "imenaZad.txt",
                 [](const fs::path& p) { fs::create_symlink("imenaZad.txt", p); });
     },
     {"list"},
     2,
     "Fajl imenaZad.txt nije moguce procitati!\n"},
    {"delete_of_a_listed_directory",
     [](const fs::path& d) {
         // The directory is empty, so a plain remove would succeed in deleting it; the command
         // must check the kind of file first.
         Replace(d / "zad7.txt", [](const fs::path& p) { fs::create_directory(p); });
     },
     {"delete", "7"},
     2,
     "Fajl zad7.txt nije obican fajl!\n"},
    {"delete_with_an_index_that_cannot_be_read",
     [](const fs::path& d) {
         Replace(d / "imenaZad.txt", [](const fs::path& p) { fs::create_directory(p); });
     },
     {"delete", "7"},
     2,
     "Fajl imenaZad.txt nije obican fajl!\n"},
    {"delete_of_a_listed_name_without_its_file",
     [](const fs::path& d) { fs::remove(d / "zad7.txt"); },
     {"delete", "7"},
     0,
     ""},
    {"delete_of_another_users_file",
     [](const fs::path&) {},
     {"delete", "7"},
     2,
     "Fajl zad7.txt je zasticen od pisanja; zadatak nije obrisan.\n",
     true},
    {"delete_of_another_users_file_in_a_sticky_directory",
     [](const fs::path& d) {
         // Leaves mode 0666: anyone may write the file, so the refusal for write protection in the
         // row above does not apply and the owner is what counts.
         fs::permissions(d / "zad7.txt", fs::perms::all & ~fs::perms::owner_exec &
                                             ~fs::perms::group_exec & ~fs::perms::others_exec);
         // In a sticky directory a file may be removed only by its owner, the directory's owner or
         // root, even though everyone may write there.
         fs::permissions(d, fs::perms::all | fs::perms::sticky_bit);
     },
     {"delete", "7"},
     2,
     "Fajl zad7.txt pripada drugom korisniku; zadatak nije obrisan.\n",
     true},
    {"save_with_an_index_that_cannot_be_read",
     [](const fs::path& d) {
         Replace(d / "imenaZad.txt",
                 [](const fs::path& p) { fs::create_symlink("imenaZad.txt", p); });
     },
     kSave8, 2, "Fajl imenaZad.txt nije moguce procitati!\nZadatak nije snimljen.\n"},
    {"save_with_a_lock_that_is_a_directory",
     [](const fs::path& d) { fs::create_directory(d / ".imenaZad.txt.lock"); }, kSave8, 2,
     "Fajl .imenaZad.txt.lock nije obican fajl!\n"},
    {"save_with_a_lock_that_is_a_pipe",
     [](const fs::path& d) { ::mkfifo((d / ".imenaZad.txt.lock").c_str(), 0644); }, kSave8, 2,
     "Fajl .imenaZad.txt.lock nije obican fajl!\n"},
    {"delete_with_a_lock_that_is_a_link",
     [](const fs::path& d) { fs::create_symlink("../elsewhere", d / ".imenaZad.txt.lock"); },
     {"delete", "7"},
     2,
     "Fajl .imenaZad.txt.lock nije obican fajl!\n"},
    {"list_with_a_lock_that_is_a_pipe",
     [](const fs::path& d) { ::mkfifo((d / ".imenaZad.txt.lock").c_str(), 0644); },
     {"list"},
     0,
     ""},
    {"history_onto_a_task_file",
     [](const fs::path&) {},
     {"solve", "--task", "7", "--history", "zad7.txt"},
     2,
     kHistoryRefusal},
    {"history_onto_a_task_name_with_an_escape",
     [](const fs::path&) {},
     {"solve", "--task", "7", "--history", "zad\x1b[2J.txt"},
     2,
     "Fajl zad\\x1b[2J.txt je fajl snimljenih zadataka;\ntabela iteracija se ne upisuje u "
     "njega.\n"},
};

// Joins the directory fixture with the row, as TEST_P requires.
class StorageMessage : public CliDirectory, public ::testing::WithParamInterface<MessageRow> {};

TEST_P(StorageMessage, SaysWhatIsWrongWithItsExitStatus) {
    const MessageRow& row = GetParam();
    // Only root can give the index to another user and start the command as that user.
    if (row.asAnotherUser && ::geteuid() != 0) {
        GTEST_SKIP() << "needs a file of another user: runs when the tests run as root";
    }
    Write("zad7.txt", kFile7);
    Write("imenaZad.txt", "zad7.txt\r\n");
    // Runs after both files are written, since many rows remove or replace one of them.
    row.make(dir_);
    std::optional<uid_t> user;
    if (row.asAnotherUser) {
        // Adding the rights, not setting them, keeps the sticky bit that a row may have put on the
        // directory. Nobody needs them to enter the directory and change its entries.
        fs::permissions(dir_, fs::perms::all, fs::perm_options::add);
        // The index becomes nobody's own, so the command can update it and the refusal must come
        // from zad7.txt, which still belongs to root.
        ASSERT_EQ(::chown((dir_ / "imenaZad.txt").c_str(), kNobody, kNobody), 0);
        user = kNobody;
    }
    // Called directly because the row may need another user; for the other rows `user` stays
    // empty.
    const auto result = test::RunCommand(GRADIJENT_CLI_PATH, row.args, dir_.string(), user);
    // Status 126 is taken to mean that the switch of user failed, so the command's own messages
    // would not be tested.
    ASSERT_NE(result.status, 126) << "root cannot give up its rights here";
    EXPECT_EQ(result.err, row.err);
    EXPECT_EQ(result.status, row.status);
    // A refused delete must be whole: neither the file may go nor its name be dropped from the
    // index.
    if (row.asAnotherUser) {
        EXPECT_EQ(Read("zad7.txt"), kFile7);
        EXPECT_EQ(Read("imenaZad.txt"), "zad7.txt\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, StorageMessage, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<MessageRow>& info) {
                             return std::string(info.param.name);
                         });

// Task 7 is in the index but has no file. The delete must still drop the name, or the later save
// would meet it as a duplicate.
TEST_F(CliDirectory, ANameListedWithoutItsFileIsDeletedAndCanBeSavedAgain) {
    Write("imenaZad.txt", "zad7.txt\r\nzad8.txt\r\n");
    Write("zad8.txt", kFile7);
    ASSERT_EQ(Run({"delete", "7"}).status, 0);
    EXPECT_EQ(Read("imenaZad.txt"), "zad8.txt\r\n");
    const auto saved = Run({"save", "7", "--objective", "-X^2-Y^2+4X+6Y", "--constraint", "X+Y<=3",
                            "--x0", "0", "--y0", "0", "--accuracy", "0.001", "--constant", "10"});
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(Run({"show", "7"}).status, 0);
    // The saved name is added at the end of the index, so 7 now comes after 8.
    EXPECT_EQ(Run({"list"}).out, "8\n7\n");
}

// U+009B is a control sequence introducer to a terminal; JSON may carry it raw.
TEST_F(CliDirectory, JsonCarriesNoRawControlCharacter) {
    // The literal is split so that the 2 is not taken as a further digit of the \x9b escape.
    const std::string objective = "X\xc2\x9b"
                                  "2J\x7f";
    const auto result = Run({"solve", "--json", "--objective", objective, "--constraint", "X<=1",
                             "--x0", "0", "--y0", "0", "--accuracy", "1", "--constant", "1"});
    EXPECT_EQ(result.out.find("\xc2\x9b"), std::string::npos);
    EXPECT_EQ(result.out.find('\x7f'), std::string::npos);
    EXPECT_NE(result.out.find("X\\u009b2J\\u007f"), std::string::npos) << result.out;
    // Parsing gives back the exact bytes of the option, so the escaping loses nothing.
    EXPECT_EQ(nlohmann::json::parse(result.out)["fields"]["objective"], objective);
}

} // namespace
} // namespace gradijent
