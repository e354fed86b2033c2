/*
 * Runs the command line tool as a separate process on a folder of stored tasks and compares its
 * exit status, its output and the bytes of the files it leaves. A fixture first lays down one task
 * file and an index; the tests then issue commands with that folder as the working directory.
 * Several tests depend on the order of their commands, since a save, change or delete leaves files
 * that the next command or Read looks at. Solves are judged by the JSON report, mainly by fixed
 * positions in its log.
 */
#include "cli_directory.hpp"
#include "run_command.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace gradijent {
namespace {

using test::RunCommand;

using test::kCli;

// A directory holding task 7 and its index, written as the save dialog writes them.
class StoredTaskDirectory : public test::CliDirectory {
  protected:
    // The base class sets up first, before anything is written into dir_. The index also names
    // zad1.5.txt, for which no file is written, so a test that wants to open task 1.5 has to write
    // it itself.
    void SetUp() override {
        CliDirectory::SetUp();
        Write("zad7.txt", test::kFile7);
        Write("imenaZad.txt", "zad7.txt\r\nzad1.5.txt\r\n");
    }
};

// The names come from the index alone: 1.5 is listed with no file behind it. Only the leading zad
// and the final .txt are taken off, so the dot inside 1.5 stays.
TEST_F(StoredTaskDirectory, ListsTheNamesOfTheIndex) {
    const auto result = RunCommand(kCli, {"list"}, dir_.string());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "7\n1.5\n");
}

TEST_F(StoredTaskDirectory, ShowsAStoredTask) {
    const auto result = RunCommand(kCli, {"show", "7"}, dir_.string());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "brojzad: 7\nfccilja: -X^2-Y^2+4X+6Y\nogranicenja:\n  X+Y<=3\n"
                          "poctacx: 0\npoctacy: 0\ntacnost: 0.001\nkonstanta: 10\n");
}

// Three different failures share status 2: a task with no file, a name that could lead out of the
// folder, and a file that does not read as a task.
TEST_F(StoredTaskDirectory, MissingOrUnsafeNamesAreUsageErrors) {
    EXPECT_EQ(RunCommand(kCli, {"show", "8"}, dir_.string()).status, 2);
    const auto unsafe = RunCommand(kCli, {"show", "../7"}, dir_.string());
    EXPECT_EQ(unsafe.status, 2);
    EXPECT_EQ(unsafe.err, "Ime zadatka ne smije sadrzavati znakove / i \\ ni kontrolne znakove!\n");
    // The file stops after the objective. It is not in the index either, yet the error is about
    // its content, so --task opens the file by name without asking the index.
    Write("zad9.txt", "brojzad\r\n9\r\nfccilja\r\nX\r\n");
    const auto broken = RunCommand(kCli, {"solve", "--task", "9"}, dir_.string());
    EXPECT_EQ(broken.status, 2);
    // rfind with position 0 can match only at the start, so this checks a prefix and lets more
    // text follow the message.
    EXPECT_EQ(broken.err.rfind("Zadatak nije ispravno snimljen!", 0), 0U);
}

TEST_F(StoredTaskDirectory, SolvesAStoredTaskAsIfLoaded) {
    // The same task is reached once by name and once by path; both must fill the fields and walk
    // the first iteration alike. The exit status is not compared, only the report.
    for (const std::vector<std::string>& how :
         {std::vector<std::string>{"--task", "7"},
          std::vector<std::string>{"--file", (dir_ / "zad7.txt").string()}}) {
        std::vector<std::string> args = {"solve", "--json"};
        args.insert(args.end(), how.begin(), how.end());
        const auto result = RunCommand(kCli, args, dir_.string());
        const auto report = nlohmann::json::parse(result.out);
        EXPECT_EQ(report["fields"]["objective"], "-X^2-Y^2+4X+6Y");
        EXPECT_EQ(report["fields"]["constraints"], nlohmann::json::array({"X+Y<=3"}));
        EXPECT_EQ(report["fields"]["accuracy"], "0.001");
        EXPECT_EQ(report["fields"]["maximize"], true);
        // Along the gradient (4, 6) the objective is -52h^2+52h: the step is 0.5.
        ASSERT_GE(report["log"].size(), 15U);
        EXPECT_EQ(report["log"][3], "X0=0 ; Y0=0");
        EXPECT_EQ(report["log"][6], "dx=4.00000 ; dy=6.00000");
        EXPECT_EQ(report["log"][8], "Iz: dF/dh=0 --->>> h=0.50000");
        // From (0, 0) the step 0.5 along (4, 6) gives X1=0.5*4=2 and Y1=0.5*6=3. There
        // F=-4-9+8+18=13, the objective alone, although 2+3=5 breaks X+Y<=3.
        EXPECT_EQ(report["log"][12], "X1=2.00000 ; Y1=3.00000");
        EXPECT_EQ(report["log"][14], "F(X1,Y1)=13.00000");
    }
    // The stored task does not hold the choice; --min takes the other side.
    const auto min = RunCommand(kCli, {"solve", "--json", "--task", "7", "--min"}, dir_.string());
    const auto report = nlohmann::json::parse(min.out);
    EXPECT_EQ(report["fields"]["maximize"], false);
    // The same step is taken against the gradient: X1=0-0.5*4=-2 and Y1=0-0.5*6=-3.
    EXPECT_EQ(report["log"][12], "X1=-2.00000 ; Y1=-3.00000");
}

// The sense lines follow the constant; a stored sense holds unless --max or --min is given.
TEST_F(StoredTaskDirectory, TheStoredSenseIsWrittenShownAndSolved) {
    // The same values as in task 7, so that a saved file may differ from kFile7 only in its name
    // and its sense lines.
    const std::vector<std::string> fields = {
        "--objective", "-X^2-Y^2+4X+6Y", "--constraint", "X+Y<=3",     "--x0", "0", "--y0",
        "0",           "--accuracy",     "0.001",        "--constant", "10"};
    auto save = [&](const std::string& name, const std::vector<std::string>& more) {
        std::vector<std::string> args = {"save", name};
        args.insert(args.end(), fields.begin(), fields.end());
        args.insert(args.end(), more.begin(), more.end());
        return RunCommand(kCli, args, dir_.string());
    };
    // Builds the expected bytes from kFile7. The five characters replaced are the line break, the
    // name 7 and the next line break; taking the line breaks along keeps a 7 inside another value
    // from matching. An empty sense adds no lines at all.
    auto withName = [](const std::string& name, const std::string& sense) {
        std::string bytes = test::kFile7;
        bytes.replace(bytes.find("\r\n7\r\n"), 5, "\r\n" + name + "\r\n");
        return sense.empty() ? bytes : bytes + "smjer\r\n" + sense + "\r\n";
    };
    ASSERT_EQ(save("a", {"--min"}).status, 0);
    ASSERT_EQ(save("b", {}).status, 0);
    ASSERT_EQ(save("c", {"--max"}).status, 0);
    EXPECT_EQ(Read("zadc.txt"), withName("c", "max"));
    EXPECT_EQ(Read("zada.txt"), withName("a", "min"));
    EXPECT_EQ(Read("zadb.txt"), withName("b", "")) << "no sense given, none written";
    EXPECT_EQ(save("d", {"--min", "--max"}).status, 2);

    const auto shown = RunCommand(kCli, {"show", "a"}, dir_.string());
    EXPECT_EQ(shown.out, "brojzad: a\nfccilja: -X^2-Y^2+4X+6Y\nogranicenja:\n  X+Y<=3\n"
                         "poctacx: 0\npoctacy: 0\ntacnost: 0.001\nkonstanta: 10\nsmjer: min\n");

    // Along the gradient (4, 6) the min goes the other way: X1=-2, Y1=-3.
    struct Case {
        std::vector<std::string> args;
        bool maximize;
        const char* x1;
    };
    // Each stored sense is solved as it is and against an option that overrides it, by name and by
    // path. Tasks b and 7 hold no sense and are solved as max.
    const Case cases[] = {
        {{"--task", "a"}, false, "X1=-2.00000 ; Y1=-3.00000"},
        {{"--task", "a", "--max"}, true, "X1=2.00000 ; Y1=3.00000"},
        {{"--file", (dir_ / "zada.txt").string()}, false, "X1=-2.00000 ; Y1=-3.00000"},
        {{"--task", "b"}, true, "X1=2.00000 ; Y1=3.00000"},
        {{"--task", "b", "--min"}, false, "X1=-2.00000 ; Y1=-3.00000"},
        {{"--task", "c", "--min"}, false, "X1=-2.00000 ; Y1=-3.00000"},
        {{"--task", "7"}, true, "X1=2.00000 ; Y1=3.00000"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"solve", "--json"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto report = nlohmann::json::parse(RunCommand(kCli, args, dir_.string()).out);
        EXPECT_EQ(report["fields"]["maximize"], c.maximize) << c.args[1];
        EXPECT_EQ(report["log"][12], c.x1) << c.args[1];
    }

    // change keeps the sense unless told one; a file without the lines keeps none.
    ASSERT_EQ(RunCommand(kCli, {"change", "a", "--x0", "0"}, dir_.string()).status, 0);
    EXPECT_EQ(Read("zada.txt"), withName("a", "min"));
    ASSERT_EQ(RunCommand(kCli, {"change", "a", "--max"}, dir_.string()).status, 0);
    EXPECT_EQ(Read("zada.txt"), withName("a", "max"));
    // A change that does not mention the sense must not write the default max into a file without
    // sense lines. Only the --min below adds them.
    ASSERT_EQ(RunCommand(kCli, {"change", "7", "--x0", "0"}, dir_.string()).status, 0);
    EXPECT_EQ(Read("zad7.txt"), test::kFile7);
    ASSERT_EQ(RunCommand(kCli, {"change", "7", "--min"}, dir_.string()).status, 0);
    EXPECT_EQ(Read("zad7.txt"), withName("7", "min"));
}

// --dir: every command on the stored tasks works in the folder given, and never in the
// current one.
TEST_F(StoredTaskDirectory, EveryStorageCommandTakesAFolder) {
    // The folder has to exist beforehand, because --dir does not create it: a missing one is
    // refused, as the end of this test checks.
    std::filesystem::create_directory(dir_ / "set");
    // Kept to compare at the end, after save, change and delete have all run on the other folder.
    const std::string before = Read("imenaZad.txt");
    auto run = [this](const std::vector<std::string>& args) {
        return RunCommand(kCli, args, dir_.string());
    };
    const auto saved =
        run({"save", "a", "--dir", "set", "--objective", "-X^2-Y^2+4X+6Y", "--constraint", "X+Y<=3",
             "--x0", "0", "--y0", "0", "--accuracy", "0.001", "--constant", "10", "--min"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    // The new index holds only the task saved there and nothing from the index of the current
    // folder.
    EXPECT_EQ(Read("set/imenaZad.txt"), "zada.txt\r\n");
    EXPECT_TRUE(std::filesystem::exists(dir_ / "set" / "zada.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "zada.txt"));
    EXPECT_EQ(run({"list", "--dir", "set"}).out, "a\n");
    EXPECT_NE(run({"show", "a", "--dir", "set"}).out.find("smjer: min\n"), std::string::npos);
    EXPECT_EQ(run({"show", "a"}).status, 2) << "not in the current folder";
    const auto solved = run({"solve", "--json", "--task", "a", "--dir", "set"});
    EXPECT_EQ(nlohmann::json::parse(solved.out)["log"][12], "X1=-2.00000 ; Y1=-3.00000");
    EXPECT_EQ(run({"study", "--json", "--task", "a", "--dir", "set"}).status, 0);
    ASSERT_EQ(run({"change", "a", "--dir", "set", "--x0", "1"}).status, 0);
    EXPECT_NE(Read("set/zada.txt").find("poctacx\r\n1\r\n"), std::string::npos);
    // The history never lands on a task of the folder either.
    EXPECT_EQ(run({"solve", "--task", "a", "--dir", "set", "--history", "set/zada.txt"}).status, 2);
    ASSERT_EQ(run({"delete", "a", "--dir", "set"}).status, 0);
    EXPECT_EQ(Read("set/imenaZad.txt"), "");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "set" / "zada.txt"));
    EXPECT_EQ(Read("imenaZad.txt"), before) << "the current folder is not touched";

    // A folder that does not exist is a usage error of every command, named.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"list", "--dir", "nema"},
          std::vector<std::string>{"show", "7", "--dir", "nema"},
          std::vector<std::string>{"delete", "7", "--dir", "nema"},
          std::vector<std::string>{"change", "7", "--dir", "nema", "--x0", "1"},
          std::vector<std::string>{"save", "8", "--dir", "nema", "--objective", "X"},
          std::vector<std::string>{"solve", "--task", "7", "--dir", "nema"},
          std::vector<std::string>{"check", "--task", "7", "--dir", "nema", "--working", "w"},
          std::vector<std::string>{"study", "--task", "7", "--dir", "nema"}}) {
        // Task 7 does exist in the current folder, so a command that fell back to it would succeed
        // here. The save gives only an objective, yet the folder is what it complains about. For
        // check only the status is compared.
        const auto result = run(args);
        EXPECT_EQ(result.status, 2) << args[0];
        if (args[0] != "check") {
            EXPECT_EQ(result.err, "Folder nema ne postoji.\n") << args[0];
        }
    }
    // --file already says where the task is, so a folder beside it is refused instead of being
    // ignored.
    const auto withFile = run({"solve", "--file", "zad7.txt", "--dir", "set"});
    EXPECT_EQ(withFile.status, 2);
    EXPECT_NE(withFile.err.find("se ne mogu dati zajedno"), std::string::npos) << withFile.err;
}

// The first row is the start point, before any step. Its |dF| is empty because there is no earlier
// value to compare with, and the list of broken constraints is empty because 0+0<=3 holds. The 4
// at the end counts the terms -X^2, -Y^2, 4X and 6Y.
TEST_F(StoredTaskDirectory, HistoryGoesToACsvFile) {
    const auto result =
        RunCommand(kCli, {"solve", "--task", "7", "--history", "run.csv"}, dir_.string());
    std::ifstream csv(dir_ / "run.csv");
    std::string header;
    std::string start;
    std::getline(csv, header);
    std::getline(csv, start);
    EXPECT_EQ(header, "k,X,Y,F (sa kaznama),|dF|,dx,dy,h,narusena ogranicenja,clanova funkcije");
    EXPECT_EQ(start, "0,0.00000,0.00000,0.00000,,4.00000,6.00000,0.50000,,4");
}

} // namespace
} // namespace gradijent
