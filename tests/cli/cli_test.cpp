/*
 * Runs the tool with fields typed on the command line and checks the contract a caller sees: the
 * plain text, the JSON report, the exit status and what goes to standard error. WorkedExample
 * supplies a small solve whose numbers can be followed by hand, and With adds options to it to
 * reach other endings. Each RunCommand call is a separate process, so the tests share no state and
 * need no order. Usage errors, help pages and the version are compared as text, because users read
 * them.
 */
#include "run_command.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace gradijent {
namespace {

using test::RunCommand;
using Args = std::vector<std::string>;

using test::kCli;

// At (2, 1) the gradient of X^2+2Y^2 is (4, 4) and the best step is 1/3, which leads to (0.66667,
// -0.33333). F falls from 6 to 0.66667, a change of 5.33333, so accuracy 10 ends the solve after
// one iteration. A smaller accuracy makes it run on.
Args WorkedExample(const std::string& accuracy = "10") {
    return {"solve", "--objective", "X^2+2Y^2",   "--constraint", "X+Y<=10",    "--x0", "2",
            "--y0",  "1",           "--accuracy", accuracy,       "--constant", "1",    "--min"};
}

// Takes args by value, so the caller's list stays as it was. Since --constraint may be repeated,
// adding one here gives the task a second constraint instead of replacing the first.
Args With(Args args, const Args& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(Cli, PlainOutputIsTheLogAndTheResultLines) {
    const auto result = RunCommand(kCli, WorkedExample());
    EXPECT_EQ(result.status, 0);
    const std::string rule = "---------------------------------------------------------\n";
    // The 13 is the length of "Iteracija 0:" with its line break, so the log has to begin with
    // exactly these two lines.
    EXPECT_EQ(result.out.substr(0, rule.size() + 13), rule + "Iteracija 0:\n");
    EXPECT_NE(result.out.find("\nF(X1,Y1)=0.66667\nIspunjen je uslov za kraj algoritma:\n"
                              "| F(X1,Y1)-F(X0,Y0) |=5.33333<=10\n"),
              std::string::npos);
    // The window's report, then the true optimum and the explanation of the ending.
    const std::string tail = "Kraj algoritma !\n" + rule +
                             "Rjesenje zadatka je: (X,Y)=0.66667 ; -0.33333\n"
                             "Izvrseno je ukupno: 1 iteracija.\n"
                             "Tacan optimum: (X,Y)=0.00000 ; 0.00000 ; F=0.00000 ; udaljenost od "
                             "tacke metode: 0.74536\n"
                             "Objasnjenje:\n"
                             "Uslov za kraj je ispunjen u iteraciji 1: promjena 5.33333 <= tacnost "
                             "10.\n"
                             "Tacka (X,Y)=0.66667 ; -0.33333 zadovoljava sva ogranicenja.\n";
    // Without this check a shorter output would make the subtraction below wrap around and substr
    // throw.
    ASSERT_GE(result.out.size(), tail.size());
    EXPECT_EQ(result.out.substr(result.out.size() - tail.size()), tail);
    EXPECT_EQ(result.err, "");
}

TEST(Cli, JsonReportHasItsKeysInOrder) {
    const auto result = RunCommand(kCli, With(WorkedExample(), {"--json"}));
    EXPECT_EQ(result.status, 0);
    // ordered_json keeps the keys as they were printed; plain json would sort them and hide a
    // changed order.
    const auto report = nlohmann::ordered_json::parse(result.out);
    std::vector<std::string> keys;
    for (const auto& item : report.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"fields", "messages", "fault", "log", "solution",
                                              "iterations", "reference", "explanation"}));
    std::vector<std::string> fieldKeys;
    for (const auto& item : report["fields"].items()) {
        fieldKeys.push_back(item.key());
    }
    EXPECT_EQ(fieldKeys, (std::vector<std::string>{"objective", "constraints", "x0", "y0",
                                                   "accuracy", "constant", "maximize"}));
    EXPECT_EQ(report["fields"]["maximize"], false);
    EXPECT_EQ(report["fields"]["constraints"], nlohmann::ordered_json::array({"X+Y<=10"}));
    EXPECT_TRUE(report["fault"].is_null());
    EXPECT_EQ(report["log"].size(), 21U);
    EXPECT_EQ(report["log"][12], "X1=0.66667 ; Y1=-0.33333");
    EXPECT_EQ(report["solution"], "(X,Y)=0.66667 ; -0.33333");
    // The iteration count is a string in the report, not a number.
    EXPECT_EQ(report["iterations"], "1");
}

TEST(Cli, JsonShowsTheFieldsAsTheCommandLeftThem) {
    const auto result =
        RunCommand(kCli, {"solve", "--objective", " x^2+2y^2 ", "--constraint", "", "--constraint",
                          " x+y<=10", "--x0", " 2", "--y0", "1", "--accuracy", "10", "--constant",
                          "1", "--min", "--json"});
    const auto report = nlohmann::json::parse(result.out);
    EXPECT_EQ(report["fields"]["objective"], "X^2+2Y^2");
    // The empty constraint was typed first but comes out last: filled ones move to the front and
    // empty ones are kept behind them. Letters become capitals and the spaces around the values
    // are gone.
    EXPECT_EQ(report["fields"]["constraints"], nlohmann::json::array({"X+Y<=10", ""}));
    EXPECT_EQ(report["fields"]["x0"], "2");
}

struct StatusCase {
    const char* name;
    Args args;
    int status;
    // Null means that only the status is checked.
    const char* message; // expected in the JSON messages or as the fault
};

TEST(Cli, ExitStatusTellsHowTheSolveEnded) {
    // Status 2 is missing here because it belongs to usage errors, which have their own test.
    // Lines in a message are parted by \r in the JSON report, while standard error shows them with
    // \n.
    const StatusCase cases[] = {
        {"normal", WorkedExample(), 0, nullptr},
        {"empty field",
         {"solve", "--objective", "X^2"},
         1,
         "Jedno ili vise polja za unos je prazno !\rUnesite podatke u sva polja."},
        {"invalid input", With(WorkedExample(), {"--constraint", "X^2<=1"}), 1,
         "Ogranicenje 2 nije ispravno zapisano!\rDozvoljeni clanovi su: a, aX, aY; relacije: <, "
         ">, <=, >=."},
        {"start outside",
         {"solve", "--objective", "X^2", "--constraint", "X<=1", "--x0", "2", "--y0", "0",
          "--accuracy", "1", "--constant", "1"},
         1,
         "Pocetna tacka ne ispunjava ogranicenja!"},
        {"divergence",
         {"solve", "--objective", "X^2+Y^2", "--constraint", "X<=100", "--x0", "1", "--y0", "1",
          "--accuracy", "0.001", "--constant", "1", "--max"},
         3,
         "Sa ovim parametrima zadatak DIVERGIRA jer\rprirastaj fc-ije RASTE!"},
        {"bound", With(WorkedExample("0"), {"--max-iterations", "2"}), 4,
         "Algoritam je prekinut nakon 2 iteracija\rjer uslov za kraj nije ispunjen."},
        {"fault",
         {"solve", "--objective", "2X+3Y", "--constraint", "X<=1", "--x0", "0", "--y0", "0",
          "--accuracy", "1", "--constant", "1"},
         5,
         "Floating point division by zero"},
    };
    // The divergence case asks for the max of X^2+Y^2, which grows without end. In the bound case
    // accuracy 0 cannot be met in two iterations. In the fault case 2X+3Y is linear: along (2, 3)
    // it is 13h, whose derivative has no h to solve for, hence the division by zero.
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = RunCommand(kCli, With(c.args, {"--json"}));
        EXPECT_EQ(result.status, c.status);
        const auto report = nlohmann::json::parse(result.out);
        if (c.message != nullptr) {
            // Only a fault has its text under its own key; for the other endings it is the first
            // message.
            const bool asFault = c.status == 5;
            EXPECT_EQ(asFault ? report["fault"] : report["messages"][0], c.message);
        }
    }
}

struct ReferenceCase {
    const char* name;
    Args args;
    // Compared as a whole, so a key added to or missing from the report fails the test.
    nlohmann::json reference;
    const char* explanation; // a piece of the explanation
    const char* line;        // the line after the window's report
};

TEST(Cli, TrueOptimumAndExplanationFollowTheWindowReport) {
    const Args textbook = {
        "solve", "--objective", "-X^2-Y^2+4X+6Y", "--constraint", "X+Y<=3", "--x0", "0",
        "--y0",  "0",           "--accuracy",     "0.001",        "--max"};
    // In the first case one step of 0.5 along (2, 4) reaches the optimum (1, 2) with F=2+8-1-4=5,
    // where the gradient is zero. In the second the free maximum (2, 3) breaks X+Y<=3, so the
    // optimum moves to (1, 2) with F=11 and constraint 1, counted from one, is active. The third
    // is refused at its start, since X=0 misses X>=1 by 1, but its reference is still worked out.
    // An empty array has to be written as array(), because {} would not give one.
    const ReferenceCase cases[] = {
        {"fault at the optimum",
         {"solve", "--objective", "2X+4Y-X^2-Y^2", "--constraint", "X+Y<=10", "--x0", "0", "--y0",
          "0", "--accuracy", "0.001", "--constant", "1", "--max"},
         {{"status", "optimum"},
          {"x", "1.00000"},
          {"y", "2.00000"},
          {"f", "5.00000"},
          {"active", nlohmann::json::array()},
          {"unique", true},
          {"distance", "0.00000"},
          {"text", "Tacan optimum: (X,Y)=1.00000 ; 2.00000 ; F=5.00000 ; udaljenost od tacke "
                   "metode: 0.00000"}},
         "Ta tacka jeste tacan optimum zadatka",
         "Tacan optimum: (X,Y)=1.00000 ; 2.00000 ; F=5.00000 ; udaljenost od tacke metode: "
         "0.00000"},
        {"penalty sign against max",
         With(textbook, {"--constant", "10"}),
         {{"status", "optimum"},
          {"x", "1.00000"},
          {"y", "2.00000"},
          {"f", "11.00000"},
          {"active", {1}},
          {"unique", true},
          {"distance", "2.90286"},
          {"text", "Tacan optimum: (X,Y)=1.00000 ; 2.00000 ; F=11.00000 ; udaljenost od tacke "
                   "metode: 2.90286"}},
         "Za max konstanta kazne treba biti negativna: pokusajte K=-10.",
         "Tacan optimum: (X,Y)=1.00000 ; 2.00000 ; F=11.00000 ; udaljenost od tacke metode: "
         "2.90286"},
        {"start refused, unbounded",
         {"solve", "--objective", "X+Y", "--constraint", "X>=1", "--x0", "0", "--y0", "0",
          "--accuracy", "1", "--constant", "1"},
         {{"status", "unbounded"},
          {"x", nullptr},
          {"y", nullptr},
          {"f", nullptr},
          {"active", nlohmann::json::array()},
          {"unique", true},
          {"distance", nullptr},
          {"text", "Problem je neogranicen."}},
         "narusava ogranicenje 1 (X>=1) za 1.00000",
         "Problem je neogranicen."},
    };
    for (const ReferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto json = nlohmann::json::parse(RunCommand(kCli, With(c.args, {"--json"})).out);
        EXPECT_EQ(json["reference"], c.reference);
        // dump turns the explanation into one string, so a piece can be found without knowing
        // which part of it holds the words.
        const std::string explanation = json["explanation"].dump();
        EXPECT_NE(explanation.find(c.explanation), std::string::npos) << explanation;

        const auto plain = RunCommand(kCli, c.args);
        // The line must stand directly between the count of iterations and the explanation;
        // finding it anywhere else in the output is not enough.
        const std::string after = "iteracija.\n" + std::string(c.line) + "\nObjasnjenje:\n";
        EXPECT_NE(plain.out.find(after), std::string::npos) << plain.out;
        EXPECT_NE(plain.out.find(c.explanation), std::string::npos) << plain.out;
    }
}

// Unlike a refused start point, missing fields leave no complete problem to solve, so the
// reference is null, the explanation is empty and the plain output has no optimum line.
TEST(Cli, RefusedFieldsHaveNoReference) {
    const auto result = RunCommand(kCli, {"solve", "--objective", "X^2", "--json"});
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_TRUE(json["reference"].is_null());
    EXPECT_TRUE(json["explanation"].empty());
    EXPECT_EQ(RunCommand(kCli, {"solve", "--objective", "X^2"}).out.find("Tacan optimum"),
              std::string::npos);
}

TEST(Cli, UsageErrorsExitWithTwo) {
    EXPECT_EQ(RunCommand(kCli, {}).status, 2);
    EXPECT_EQ(RunCommand(kCli, {"solve", "--bogus"}).status, 2);
    // Zero is refused as a limit while the arguments are read; status 4 is for a valid limit that
    // was reached.
    EXPECT_EQ(RunCommand(kCli, {"solve", "--max-iterations", "0"}).status, 2);
    EXPECT_EQ(RunCommand(kCli, {"solve", "--min", "--max"}).status, 2);
    EXPECT_EQ(RunCommand(kCli, {"solve", "--file", "/nonexistent/zad1.txt"}).status, 2);
}

// The parser's complaints in the tool's own words, naming what was typed.
TEST(Cli, UsageErrorsAreExplainedInBosnian) {
    struct Row {
        std::vector<std::string> args;
        const char* text;
    };
#ifdef GRADIJENT_EXERCISES
    // The list of commands in the message depends on the build: exercises is named only when
    // GRADIJENT_EXERCISES is defined, so the tests must be compiled with the same setting as the
    // tool.
    const char* const noCommand = "Navedite jednu naredbu: solve, list, show, save, change, "
                                  "delete, check, practice, study, exercises ili grade.";
#else
    const char* const noCommand = "Navedite jednu naredbu: solve, list, show, save, change, "
                                  "delete, check, practice, study ili grade.";
#endif
    const Row rows[] = {
        {{}, noCommand},
        {{"solve", "--bogus"}, "Neocekivan argument: --bogus"},
        {{"show", "a", "b"}, "Neocekivan argument: b"},
        {{"solve", "--min", "--max"}, "--min i --max se ne mogu dati zajedno."},
        {{"solve", "--task", "a", "--objective", "X"},
         "--objective i --task se ne mogu dati zajedno."},
        {{"solve", "--x0"}, "--x0: nedostaje vrijednost."},
        {{"show"}, "NAME: nije dat, a obavezan je."},
        {{"solve", "--engine", "x"}, "--engine: x nije dozvoljeno; dozvoljeno je: literal,fast."},
    };
    // The whole of standard error is compared, so exactly one complaint and the help hint may
    // appear. A pair of excluded options is named in a fixed order: --task is typed before
    // --objective, yet the message puts --objective first.
    for (const Row& row : rows) {
        const auto result = RunCommand(kCli, row.args);
        EXPECT_EQ(result.status, 2) << row.text;
        EXPECT_EQ(result.err, std::string(row.text) + "\nZa pomoc: gradijent-cli --help\n");
        EXPECT_EQ(result.out, "");
    }
}

TEST(Cli, HelpPagesHaveNoEnglishLabels) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"},
                                                 {"solve", "--help"},
                                                 {"show", "--help"},
                                                 {"check", "--help"}}) {
        // Help is a successful run that prints to standard output. The search for English words is
        // case-sensitive, so TEXT stands for the parser's placeholder and not for the word in
        // running text.
        const auto result = RunCommand(kCli, args);
        EXPECT_EQ(result.status, 0);
        EXPECT_NE(result.out.find("Upotreba:"), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("prikazi ovu pomoc"), std::string::npos) << result.out;
        for (const char* english :
             {"Usage", "Options", "Subcommands", "REQUIRED", "Excludes", "TEXT", "Print this"}) {
            EXPECT_EQ(result.out.find(english), std::string::npos) << english << "\n" << result.out;
        }
    }
}

// The version a student reports with a question: the project's own, alone or with the
// commit, and nothing else on the line.
TEST(Cli, VersionNamesTheReleaseAndExitsDone) {
    const auto result = RunCommand(kCli, {"--version"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    const std::string plain = std::string("gradijent-cli ") + GRADIJENT_PROJECT_VERSION + "\n";
    // The text between the brackets is not compared, because it changes with the commit the tool
    // is built from.
    const std::string prefix = std::string("gradijent-cli ") + GRADIJENT_PROJECT_VERSION + " (";
    EXPECT_TRUE(result.out == plain ||
                (result.out.starts_with(prefix) && result.out.ends_with(")\n")))
        << result.out;
    EXPECT_NE(RunCommand(kCli, {"--help"}).out.find("--version"), std::string::npos);
}

TEST(Cli, MessagesGoToStandardError) {
    const auto result = RunCommand(kCli, {"solve", "--objective", "X^2"});
    EXPECT_EQ(result.status, 1);
    // The same refusal carries a \r between its lines in the JSON report; here it has to be a real
    // line break, with another one at the end.
    EXPECT_EQ(result.err,
              "Jedno ili vise polja za unos je prazno !\nUnesite podatke u sva polja.\n");
}

} // namespace
} // namespace gradijent
