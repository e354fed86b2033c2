// gradijent-cli grade: a class's workings against a set, as the table of every file.

#include "cli_directory.hpp"
#include "run_command.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gradijent::test {
namespace {

using Json = nlohmann::json;

// v01 is the worked example, a min task: from (2, 1) the gradient is (4, 4), F=6 and
// h=-0.33333, so X1=0.66667. v02 is task 7, a max task: from (0, 0) the gradient is
// (4, 6), h=0.5, X1=2, Y1=3 and F=13. Each file holds its sense: solved the other way,
// every row below would be judged otherwise.
const std::string kV01 = "brojzad\r\nv01\r\nfccilja\r\nX^2+2Y^2\r\nogranicenja\r\nX+Y<=10\r\n"
                         "poctacx\r\n2\r\npoctacy\r\n1\r\ntacnost\r\n0.0001\r\nkonstanta\r\n1\r\n"
                         "smjer\r\nmin\r\n";
// Along the gradient from (0, 0) the point is (4h, 6h) and F = 52h - 52h^2, largest at h=0.5,
// which gives the point (2, 3) and F=13.
const std::string kV02 = "brojzad\r\nv02\r\nfccilja\r\n-X^2-Y^2+4X+6Y\r\nogranicenja\r\n"
                         "X+Y<=3\r\npoctacx\r\n0\r\npoctacy\r\n0\r\ntacnost\r\n0.001\r\n"
                         "konstanta\r\n10\r\nsmjer\r\nmax\r\n";

// The task comes from the start of the file name, as in v01-ana.csv, or from a first line
// `zadatak: v02`. A file with neither, like jasna.csv, is refused.
struct Working {
    const char* file;
    std::string text;
};

// Right, an error carried forward, one wrong number, malformed, unknown tasks.
const Working kWorkings[] = {
    {"v01-ana.csv", "k,X,Y,F,dx,dy,h\n0,2,1,6,4,4,-0.33333\n1,0.66667\n"},
    // h=-0.5 is wrong; X1 = 2 - 0.5*4 = 0 and Y1 = 1 - 0.5*4 = -1 follow from it.
    {"v01-bojan.csv", "k,X,Y,h\n0,2,1,-0.5\n1,0,-1,\n"},
    {"v01-cedo.csv", "k;X;Y;F;dx;dy;h\r\n0;2;1;6;4;4;-0,33333\r\n1;0,66667\r\n"},
    {"v02-dina.csv", "k,X,Y,F,dx,dy,h\n0,0,0,0,4,6,0.5\n1,2,3,13\n"},
    {"v02-edo.csv", "k,X,Y,dx,dy\n0,0,0,4,-6\n"},
    {"v01-fila.csv", "k,X\n0,2\n1,0.6a\n"},
    {"v09-goran.csv", "k,X\n0,2\n"},
    {"hana.csv", "zadatak: v02\nk,X,Y\n0,0,0\n"},
    {"ivo.csv", "zadatak: v05\nk,X\n0,2\n"},
    {"jasna.csv", "k,X\n0,2\n"},
    {"kemal.txt", "zadatak: v01\r\nk,Z\r\n"},
    {"v01-lejla.csv", "k,X,Y\n"},
};

// One expected row of the JSON report. firstError is null, or an object with the k and the column
// of the first wrong number.
struct Student {
    const char* file;
    const char* task;
    int right, consistent, wrong;
    Json firstError;
    int score;
};

// Lays out a set of two tasks with its list of names, and beside it the directory of workings.
// Tests that need fewer files remove some of them after this.
class CliGrade : public CliDirectory {
  protected:
    void SetUp() override {
        // Must come first: it creates the directory that dir_ names, and all the paths below are
        // built on it.
        CliDirectory::SetUp();
        std::filesystem::create_directories(dir_ / "set");
        std::filesystem::create_directories(dir_ / "radovi");
        Write("set/zadv01.txt", kV01);
        Write("set/zadv02.txt", kV02);
        Write("set/imenaZad.txt", "zadv01.txt\r\nzadv02.txt\r\n");
        for (const Working& working : kWorkings) {
            Write(std::string("radovi/") + working.file, working.text);
        }
    }
};

TEST_F(CliGrade, GradesEveryWorkingAndListsEveryRefusal) {
    const CommandResult result = Run({"grade", "--set", "set", "--workings", "radovi", "--json"});
    EXPECT_EQ(result.status, 1) << "some workings were refused: " << result.err;
    const Json report = Json::parse(result.out);

    // Score: 100 * (right + consistent / 2) / all, rounded.
    const Json error = nullptr;
    // The rows stand in the order of the file names, not of kWorkings, so hana.csv comes first.
    // For v01-bojan.csv X0 and Y0 are right, h is wrong, and X1 and Y1 follow from that h: 100 *
    // (2 + 2 / 2) / 5 = 60. For v02-edo.csv three of four are right, which gives 75. A working
    // with a header and no numbers is graded, not refused, and scores 0.
    const Student students[] = {
        {"hana.csv", "v02", 2, 0, 0, error, 100},
        {"v01-ana.csv", "v01", 7, 0, 0, error, 100},
        {"v01-bojan.csv", "v01", 2, 2, 1, {{"k", 0}, {"column", "h"}}, 60},
        {"v01-cedo.csv", "v01", 7, 0, 0, error, 100},
        {"v01-lejla.csv", "v01", 0, 0, 0, error, 0},
        {"v02-dina.csv", "v02", 9, 0, 0, error, 100},
        {"v02-edo.csv", "v02", 3, 0, 1, {{"k", 0}, {"column", "dy"}}, 75},
    };
    Json expected = Json::array();
    for (const Student& s : students) {
        expected.push_back({{"file", s.file},
                            {"task", s.task},
                            {"right", s.right},
                            {"consistent", s.consistent},
                            {"wrong", s.wrong},
                            {"firstError", s.firstError},
                            {"score", s.score}});
    }
    // Whole arrays are compared, so order counts, and a key added to the report's rows must be
    // added to the expected ones too.
    EXPECT_EQ(report["students"], expected) << report.dump(2);

    // With the seven graded rows these five account for all twelve workings. In kemal.txt the
    // `zadatak:` line counts as row 1, so its header with the unknown column is row 2.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"ivo.csv", "zadatak v05 nije u skupu"},
        {"jasna.csv", "ne navodi zadatak (ime fajla v07... ili prvi red \"zadatak: v07\")"},
        {"kemal.txt", "Red 2, kolona 2"},
        {"v01-fila.csv", "Red 3, kolona 2"},
        {"v09-goran.csv", "zadatak v09 nije u skupu"},
    };
    // Stops the test on a different count, since the loop below indexes the report by the expected
    // rows.
    ASSERT_EQ(report["refused"].size(), refused.size()) << report.dump(2);
    for (std::size_t i = 0; i < refused.size(); ++i) {
        const Json& row = report["refused"][i];
        EXPECT_EQ(row["file"], refused[i].first);
        // rfind with position 0 matches only at the start, so the reason must begin with this text
        // and may go on after it.
        EXPECT_EQ(row["reason"].get<std::string>().rfind(refused[i].second, 0), 0U)
            << row["reason"];
    }
}

TEST_F(CliGrade, TheTableGoesToAFileWithCommasOrSemicolons) {
    // Leaves v01-bojan.csv, v01-cedo.csv and v02-edo.csv, all readable. Two of them hold wrong
    // numbers and the status is still 0: for `grade`, unlike `check`, only a refused working
    // changes it.
    for (const char* file : {"v01-fila.csv", "v09-goran.csv", "hana.csv", "ivo.csv", "jasna.csv",
                             "kemal.txt", "v01-lejla.csv", "v01-ana.csv", "v02-dina.csv"}) {
        std::filesystem::remove(dir_ / "radovi" / file);
    }
    const CommandResult plain =
        Run({"grade", "--set", "set", "--workings", "radovi", "--out", "razred.csv"});
    EXPECT_EQ(plain.status, 0) << "every working was read: " << plain.err;
    const std::string header =
        "fajl,zadatak,tacno,dosljedno,pogresno,greska u k,kolona,napomena,bodovi,razlog\n";
    EXPECT_EQ(plain.out.rfind(header, 0), 0U) << plain.out;
    EXPECT_EQ(Read("razred.csv"), plain.out);
    // The leading line end ties the match to the start of a row. The three empty fields before the
    // score are the k, the column and the note of a first error, and the last empty field is the
    // reason for a refusal.
    EXPECT_NE(plain.out.find("\nv01-cedo.csv,v01,7,0,0,,,,100,\n"), std::string::npos) << plain.out;
    EXPECT_NE(plain.out.find("\nv02-edo.csv,v02,3,0,1,0,dy,"), std::string::npos) << plain.out;

    // With --json standard output carries the report, so the table is read from the file alone.
    // The semicolon form also ends its lines with \r\n, where the comma form uses \n.
    const CommandResult semicolons = Run({"grade", "--set", "set", "--workings", "radovi",
                                          "--semicolon", "--out", "razred2.csv", "--json"});
    EXPECT_EQ(semicolons.status, 0);
    EXPECT_EQ(Json::parse(semicolons.out)["refused"], Json::array());
    const std::string table = Read("razred2.csv");
    EXPECT_EQ(table.rfind("fajl;zadatak;tacno;", 0), 0U) << table;
    EXPECT_NE(table.find("\r\nv01-cedo.csv;v01;7;0;0;;;;100;\r\n"), std::string::npos) << table;
}

#ifdef GRADIJENT_EXERCISES
// --out NAME.pdf: the table on the first page, then a page per graded working with its
// numbers judged and the marked working; a refused file is named with its reason.
TEST_F(CliGrade, TheClassSummaryIsAPdfWithAPagePerStudent) {
    const CommandResult result =
        Run({"grade", "--set", "set", "--workings", "radovi", "--out", "razred.pdf", "--json"});
    EXPECT_EQ(result.status, 1) << result.err;
    const CommandResult text =
        RunCommand("/usr/bin/pdftotext", {(dir_ / "razred.pdf").string(), "-"});
    ASSERT_EQ(text.status, 0) << text.err;
    std::vector<std::string> pages;
    std::string rest = text.out;
    // pdftotext ends each page with a form feed. Each pass takes the text before the next one and
    // erases it with its form feed, so one entry is one page.
    for (std::size_t end; (end = rest.find('\f')) != std::string::npos; rest.erase(0, end + 1)) {
        pages.push_back(rest.substr(0, end));
    }
    // The count is taken from the report of the same run, so the PDF and the JSON must agree on
    // who was graded.
    const std::size_t students = Json::parse(result.out)["students"].size();
    ASSERT_EQ(pages.size(), 1 + students) << text.out;
    EXPECT_NE(pages[0].find("Pregled radova"), std::string::npos);
    EXPECT_NE(pages[0].find("Nije pregledan: ivo.csv: zadatak v05 nije u skupu"), std::string::npos)
        << pages[0];
    // The pages follow the students in the order of their file names.
    EXPECT_NE(pages[1].find("Rad hana.csv, zadatak v02"), std::string::npos) << pages[1];
    // Page 0 is the table, so student i of the report is on page i + 1: hana.csv on 1, v01-ana.csv
    // on 2, v01-bojan.csv on 3.
    EXPECT_NE(pages[3].find("Rad v01-bojan.csv, zadatak v01"), std::string::npos) << pages[3];
    EXPECT_NE(pages[3].find("Tacno 2, dosljedno 2, pogresno 1, bodovi 60"), std::string::npos);
    EXPECT_NE(pages[3].find("Prva greska: k=0 h"), std::string::npos) << pages[3];
    EXPECT_NE(pages[3].find("^"), std::string::npos) << "the marked piece";
}
#endif

TEST_F(CliGrade, ABadOptionOrAnUnreadableSetIsAUsageError) {
    std::filesystem::create_directories(dir_ / "empty");
    // A required option left out, a directory that does not exist, a set directory with nothing in
    // it, and an unknown option. All give 2, apart from the 1 of a run that graded but refused
    // some workings. Each row needs at least three entries, as the failure message prints args[2].
    const std::vector<std::vector<std::string>> rows = {
        {"grade", "--workings", "radovi"},
        {"grade", "--set", "set"},
        {"grade", "--set", "missing", "--workings", "radovi"},
        {"grade", "--set", "empty", "--workings", "radovi"},
        {"grade", "--set", "set", "--workings", "missing"},
        {"grade", "--set", "set", "--workings", "radovi", "--bogus"},
    };
    for (const auto& args : rows) {
        const CommandResult result = Run(args);
        EXPECT_EQ(result.status, 2) << args[2] << ' ' << args.back();
        EXPECT_TRUE(result.out.empty()) << args.back();
        EXPECT_FALSE(result.err.empty()) << args.back();
    }
}

} // namespace
} // namespace gradijent::test
