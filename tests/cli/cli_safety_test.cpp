// The command line as a careless or hostile user meets it: numbers read as written,
// empty values, output that cannot be written, stored tasks managed from scripts,
// escaped task texts and the history table kept off the stored tasks.
#include "cli_directory.hpp"
#include "run_command.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace gradijent {
namespace {

using test::CliDirectory;
using test::kFile7;
using test::RunCommand;
using Args = std::vector<std::string>;
namespace fs = std::filesystem;

using test::kCli;

// A run that never meets its stopping rule: the constraint stays violated, and every
// iteration appends a penalty of constant 0.
Args GrowingRun(const Args& more = {}) {
    // No bound is among these options; a caller passes it in `more`, as the Bounds rows do with
    // --max-iterations or --max-terms. The task itself is complete, so a refusal comes from the
    // added option and not from a missing field.
    Args args = {"solve", "--objective", "-2X^2-1X+1Y", "--constraint", "Y<=1", "--x0", "0", "--y0",
                 "0",     "--accuracy",  "0",           "--constant",   "0"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// --- numbers and values as written ------------------------------------------------------

struct BoundRow {
    // Becomes the last part of the generated test's name, so it may hold only letters, digits and
    // underscores and must differ between rows.
    const char* name;
    Args args;
    // 4 for a run that a bound stopped, 2 for a bound that was refused.
    int status;
    std::string lastMessageLine; // the end of standard error
};

// TEST_P needs one class that is both the directory fixture, which gives Run, and the source of
// the row.
class Bounds : public CliDirectory, public ::testing::WithParamInterface<BoundRow> {};

TEST_P(Bounds, AreReadAsDecimalWithinOneToABillion) {
    const BoundRow& row = GetParam();
    const auto result = Run(GrowingRun(row.args));
    EXPECT_EQ(result.status, row.status) << result.err;
    // The sizes are unsigned: with a shorter standard error the subtraction below would wrap round
    // and substr would throw, so the test stops here first.
    ASSERT_GE(result.err.size(), row.lastMessageLine.size());
    // Only the tail is compared, so a row need not spell out what a stopped run prints before its
    // last message.
    EXPECT_EQ(result.err.substr(result.err.size() - row.lastMessageLine.size()),
              row.lastMessageLine);
    EXPECT_LT(result.err.size(), 200U) << "the refusal is short";
}

// Starts at the colon so that a row puts its own option in front: "--max-terms" + kRange. It is a
// std::string because two literals cannot be joined with +.
const std::string kRange = ": ocekuje se cijeli broj od 1 do 1000000000.\n";

// Each value sits where a lax reader would go wrong: 010 read as octal would stop after 8
// iterations instead of 10, twenty nines do not fit in 64 bits, 1e3 and 0x10 would be cut to 1 and
// 0 by a reader that stops at the first odd character, and 1000000001 is one above the limit. With
// --max-terms 1 the objective's own three terms are already too many.
INSTANTIATE_TEST_SUITE_P(
    Rows, Bounds,
    ::testing::Values(
        BoundRow{"leading_zero_is_decimal",
                 {"--max-iterations", "010"},
                 4,
                 "Algoritam je prekinut nakon 10 iteracija\njer uslov za kraj nije ispunjen.\n"},
        BoundRow{"twenty_digits",
                 {"--max-iterations", "99999999999999999999"},
                 2,
                 "--max-iterations" + kRange},
        BoundRow{"zero", {"--max-iterations", "0"}, 2, "--max-iterations" + kRange},
        BoundRow{"negative", {"--max-iterations", "-5"}, 2, "--max-iterations" + kRange},
        BoundRow{"exponent", {"--max-iterations", "1e3"}, 2, "--max-iterations" + kRange},
        BoundRow{"hexadecimal", {"--max-iterations", "0x10"}, 2, "--max-iterations" + kRange},
        BoundRow{"above_a_billion", {"--max-terms", "1000000001"}, 2, "--max-terms" + kRange},
        BoundRow{"terms_bound",
                 {"--max-terms", "1"},
                 4,
                 "Algoritam je prekinut kad je funkcija cilja narasla na vise od 1 clanova\n"
                 "jer uslov za kraj nije ispunjen.\n"}),
    [](const ::testing::TestParamInfo<BoundRow>& info) { return std::string(info.param.name); });

// Both spellings of an option are mixed here. In --constraint=X+Y<=10 the value has an equals sign
// of its own, so the split must be at the first one.
TEST_F(CliDirectory, AnEmptyValueAfterTheEqualsSignIsAnEmptyLine) {
    // The accuracy is left empty, so the fields are reported as given, not normalised.
    const auto result =
        Run({"solve", "--json", "--objective=X^2+2Y^2", "--constraint=", "--constraint=X+Y<=10",
             "--x0=2", "--y0", "1", "--accuracy=", "--constant", "1", "--min"});
    // The empty accuracy makes the solve fail with 1, yet the report is still expected on standard
    // output; without it the parse below would throw.
    ASSERT_EQ(result.status, 1) << result.err;
    const auto report = nlohmann::json::parse(result.out);
    // The empty constraint keeps its place before the second one and is not dropped.
    EXPECT_EQ(report["fields"]["constraints"], nlohmann::json::array({"", "X+Y<=10"}));
    EXPECT_EQ(report["fields"]["x0"], "2");
    EXPECT_EQ(report["fields"]["y0"], "1");
    EXPECT_EQ(report["fields"]["accuracy"], "");
    EXPECT_EQ(report["fields"]["constant"], "1");
}

TEST_F(CliDirectory, OutputThatCannotBeWrittenIsAnError) {
    Write("imenaZad.txt", "zad7.txt\r\n");
    Write("zad7.txt", kFile7);
    // Two ways to fail: /dev/full accepts the open and refuses the written data as if the disk
    // were full, while >&- starts the command with standard output closed.
    for (const std::string& redirect : {std::string(">/dev/full"), std::string(">&-")}) {
        for (const std::string& command : {std::string("list"), std::string("show 7"),
                                           std::string("solve --task 7 --max-iterations 3")}) {
            // The redirection is shell syntax, so the command goes through /bin/sh. The path of
            // the command is not quoted there and must hold no spaces.
            const auto result =
                RunCommand("/bin/sh", {"-c", kCli + " " + command + " " + redirect}, dir_.string());
            EXPECT_NE(result.status, 0) << command << " " << redirect;
            EXPECT_NE(result.err.find("Izlaz nije moguce ispisati."), std::string::npos)
                << command << " " << redirect;
        }
    }
}

// --- save, change and delete from scripts ---------------------------------------------------

TEST_F(CliDirectory, SaveChangeAndDeleteAsTheDialogsDo) {
    // The same values as kFile7 holds, so the saved file can be compared with it byte for byte.
    const Args fields = {
        "--objective", "-X^2-Y^2+4X+6Y", "--constraint", "X+Y<=3",     "--x0", "0", "--y0",
        "0",           "--accuracy",     "0.001",        "--constant", "10"};
    Args save = {"save", "7"};
    save.insert(save.end(), fields.begin(), fields.end());
    const auto saved = Run(save);
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(Read("zad7.txt"), kFile7) << "the file the save dialog writes";
    EXPECT_EQ(Read("imenaZad.txt"), "zad7.txt\r\n");

    // The same command a second time: the name is now in use, and a save does not overwrite.
    const auto again = Run(save);
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, "Vec postoji zadatak sa ovim imenom!\n");
    const auto empty = Run({"save", "8", "--objective", "X"});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "Unesite parametre zadatka!\n");
    // All fields are filled in, so only the name can be refused; with its slash it would point
    // outside the task directory.
    const auto unsafe = Run({"save", "../8", "--objective", "X", "--constraint", "X<=1", "--x0",
                             "0", "--y0", "0", "--accuracy", "1", "--constant", "1"});
    EXPECT_EQ(unsafe.status, 1);
    EXPECT_EQ(unsafe.err, "Ime zadatka ne smije sadrzavati znakove / i \\ ni kontrolne znakove!\n");

    // A change replaces just the fields it is given: the two constraints take the place of the
    // single X+Y<=3, while the start point and the constant 10 stay.
    const auto changed =
        Run({"change", "7", "--accuracy", "0.01", "--constraint", "X<=1", "--constraint", "Y<=2"});
    EXPECT_EQ(changed.status, 0) << changed.err;
    EXPECT_EQ(Run({"show", "7"}).out,
              "brojzad: 7\nfccilja: -X^2-Y^2+4X+6Y\nogranicenja:\n  X<=1\n  Y<=2\n"
              "poctacx: 0\npoctacy: 0\ntacnost: 0.01\nkonstanta: 10\n");
    // Changing a task that is not stored gives 2, but deleting one that is no longer listed gives
    // 1 below.
    EXPECT_EQ(Run({"change", "9", "--accuracy", "1"}).status, 2);

    const auto deleted = Run({"delete", "7"});
    EXPECT_EQ(deleted.status, 0) << deleted.err;
    EXPECT_FALSE(fs::exists(dir_ / "zad7.txt"));
    EXPECT_EQ(Read("imenaZad.txt"), "");
    const auto twice = Run({"delete", "7"});
    EXPECT_EQ(twice.status, 1);
    EXPECT_EQ(twice.err, "Izaberite zadatak koji zelite obrisati!\n");
}

TEST_F(CliDirectory, AWriteErrorOfASaveIsAFileError) {
    // A directory under the task's file name makes the write fail, even for root. The name is not
    // in an index, so the duplicate check does not answer first.
    fs::create_directory(dir_ / "zad7.txt");
    const auto result = Run({"save", "7", "--objective", "X", "--constraint", "X<=1", "--x0", "0",
                             "--y0", "0", "--accuracy", "1", "--constant", "1"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "Fajl zad7.txt nije moguce snimiti.\n");
}

// --- texts that could steer the terminal ------------------------------------------------------

TEST_F(CliDirectory, ControlBytesOfStoredTextsArePrintedEscaped) {
    std::string file = kFile7;
    // A replaced length of 0 makes this an insertion: the escape sequence that sets a window title
    // goes in front of the objective.
    file.replace(file.find("-X^2"), 0, "\x1b]0;owned\x07");
    file.replace(file.find("X+Y<=3"), 0,
                 "\xc2\x9b"
                 "2J\x7f\tč");
    Write("zad7.txt", file);
    // The third name holds a lone 0x9b byte, which is not valid UTF-8. The literal is split after
    // it because the 1 would otherwise be read as another hexadecimal digit.
    Write("imenaZad.txt", "zad7.txt\r\nzad\x1b[2J.txt\r\nzad\x9b"
                          "1.txt\r\n");
    const auto list = Run({"list"});
    EXPECT_EQ(list.out, "7\n\\x1b[2J\n\\x9b1\n");
    const auto show = Run({"show", "7"});
    EXPECT_NE(show.out.find("fccilja: \\x1b]0;owned\\x07-X^2"), std::string::npos) << show.out;
    // U+009B is shown as its two bytes and DEL is escaped too, but the tab and the letter č pass
    // through unchanged.
    EXPECT_NE(show.out.find("  \\xc2\\x9b2J\\x7f\tčX+Y<=3\n"), std::string::npos) << show.out;
}

// --- the history table --------------------------------------------------------------------------

TEST_F(CliDirectory, TheHistoryNeverReplacesAStoredTask) {
    Write("imenaZad.txt", "zad7.txt\r\n");
    Write("zad7.txt", kFile7);
    // The name looks harmless, but a write through the link would land in zad7.txt.
    fs::create_symlink("zad7.txt", dir_ / "link.csv");
    // The targets reach stored tasks by name, by relative and absolute path and through the link;
    // zad8.txt does not exist yet and is refused for its name alone.
    for (const std::string& target :
         std::vector<std::string>{"zad7.txt", "imenaZad.txt", "./zad7.txt", "link.csv", "zad8.txt",
                                  (dir_ / "zad7.txt").string()}) {
        const auto result = Run({"solve", "--task", "7", "--history", target});
        EXPECT_EQ(result.status, 2) << target;
        EXPECT_EQ(result.out, "") << "refused before the solve: " << target;
        EXPECT_NE(result.err.find("je fajl snimljenih zadataka"), std::string::npos) << target;
    }
    EXPECT_EQ(Read("zad7.txt"), kFile7);
    EXPECT_EQ(Read("imenaZad.txt"), "zad7.txt\r\n");
    EXPECT_FALSE(fs::exists(dir_ / "zad8.txt"));
}

// Unlike a refused target, this one fails only when written, so the report is already out. The
// status is the file error's 2, not the 3 that the same solve gives in the next test.
TEST_F(CliDirectory, AHistoryThatCannotBeWrittenComesAfterTheReport) {
    Write("zad7.txt", kFile7);
    const auto result = Run({"solve", "--task", "7", "--history", "/dev/full"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.out.find("Izvrseno je ukupno: 2 iteracija."), std::string::npos) << result.out;
    const std::string error = "Fajl /dev/full nije moguce snimiti.\n";
    ASSERT_GE(result.err.size(), error.size());
    EXPECT_EQ(result.err.substr(result.err.size() - error.size()), error);
}

TEST_F(CliDirectory, TheHistoryIsWrittenWhole) {
    Write("zad7.txt", kFile7);
    Write("run.csv", "an earlier table\n");
    // Mode 0640 differs from the usual 0644, so the check at the end shows that the mode of the
    // existing file is kept.
    ASSERT_EQ(::chmod((dir_ / "run.csv").c_str(), 0640), 0);
    const auto result = Run({"solve", "--task", "7", "--history", "run.csv"});
    EXPECT_EQ(result.status, 3) << "task 7 diverges as max: " << result.err;
    // rfind from position 0 tests the beginning of the text: the header comes first, so the
    // earlier table was replaced and not added to.
    EXPECT_EQ(Read("run.csv").rfind("k,X,Y,F (sa kaznama),", 0), 0U);
    EXPECT_EQ(fs::status(dir_ / "run.csv").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// --- a stored task with a line too long ----------------------------------------------------------

TEST_F(CliDirectory, AStoredLineWithTooManyTermsIsRefusedWhenSolved) {
    std::string constraint = "X";
    // Gives 100000 terms in about 200 KB, far over the 64 allowed in one constraint. The error
    // must be the short message alone, without the text of the line.
    for (int i = 1; i < 100000; ++i) {
        constraint += "+X";
    }
    std::string file = kFile7;
    file.replace(file.find("X+Y<=3"), 6, constraint + "<=3");
    Write("zad7.txt", file);
    const auto result = Run({"solve", "--task", "7"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "Ogranicenje 1 ima previse clanova (najvise 64).\n");
}

} // namespace
} // namespace gradijent
