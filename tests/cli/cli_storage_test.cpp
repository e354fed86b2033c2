#include "cli_directory.hpp"
#include "run_command.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace gradijent {
namespace {

using test::RunCommand;

const std::string kCli = GRADIJENT_CLI_PATH;

// A directory holding task 7 and its index, written as the save dialog writes them.
class StoredTaskDirectory : public test::CliDirectory {
  protected:
    void SetUp() override {
        CliDirectory::SetUp();
        Write("zad7.txt", test::kFile7);
        Write("imenaZad.txt", "zad7.txt\r\nzad1.5.txt\r\n");
    }
};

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

TEST_F(StoredTaskDirectory, MissingOrUnsafeNamesAreUsageErrors) {
    EXPECT_EQ(RunCommand(kCli, {"show", "8"}, dir_.string()).status, 2);
    const auto unsafe = RunCommand(kCli, {"show", "../7"}, dir_.string());
    EXPECT_EQ(unsafe.status, 2);
    EXPECT_EQ(unsafe.err, "Ime zadatka ne smije sadrzavati znakove / i \\ ni kontrolne znakove!\n");
    Write("zad9.txt", "brojzad\r\n9\r\nfccilja\r\nX\r\n");
    const auto broken = RunCommand(kCli, {"solve", "--task", "9"}, dir_.string());
    EXPECT_EQ(broken.status, 2);
    EXPECT_EQ(broken.err.rfind("Zadatak nije ispravno snimljen!", 0), 0U);
}

TEST_F(StoredTaskDirectory, SolvesAStoredTaskAsIfLoaded) {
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
        EXPECT_EQ(report["log"][12], "X1=2.00000 ; Y1=3.00000");
        EXPECT_EQ(report["log"][14], "F(X1,Y1)=13.00000");
    }
    // The stored task does not hold the choice; --min takes the other side.
    const auto min = RunCommand(kCli, {"solve", "--json", "--task", "7", "--min"}, dir_.string());
    const auto report = nlohmann::json::parse(min.out);
    EXPECT_EQ(report["fields"]["maximize"], false);
    EXPECT_EQ(report["log"][12], "X1=-2.00000 ; Y1=-3.00000");
}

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
