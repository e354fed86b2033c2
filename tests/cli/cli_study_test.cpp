/*
 * Checks the study command, which solves one task for a list of penalty constants and reports a
 * row for each. The JSON rows are compared with separate solve runs, with the default lists and
 * with studies of the same task read from storage; the plain table and the refusals are compared
 * as text. Command builds the arguments for both study and solve from one TaskArgs, so the two
 * sides of a comparison start from the same fields.
 */
#include "cli_directory.hpp"
#include "run_command.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace gradijent {
namespace {

using test::RunCommand;
using Args = std::vector<std::string>;

using test::kCli;

// The constant is left out because study takes a list instead and refuses --constant, while solve
// gets one K at a time. Only minimize adds an option; max is the tool's default.
struct TaskArgs {
    const char* name;
    Args fields; // without the constant
    bool minimize;
};

const TaskArgs kTextbook{"textbook max",
                         {"--objective", "-X^2-Y^2+4X+6Y", "--constraint", "X+Y<=3", "--x0", "0",
                          "--y0", "0", "--accuracy", "0.001"},
                         false};
const TaskArgs kMinimum{"min with divergence",
                        {"--objective", "X^2+2Y^2", "--constraint", "X+Y>=3", "--x0", "3", "--y0",
                         "3", "--accuracy", "0.001"},
                        true};

// The extra arguments go last, after the fields and --min. A caller can therefore turn the max
// task into a min one by passing --min, as the stored sense test does.
Args Command(const std::string& name, const TaskArgs& task, const Args& more) {
    Args args{name};
    args.insert(args.end(), task.fields.begin(), task.fields.end());
    if (task.minimize) {
        args.push_back("--min");
    }
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Status 0 is expected even when some rows diverge or are refused, since a row's ending belongs to
// the row and not to the study. The checks do not stop the helper, so output that is not JSON
// still ends the test through the exception from parse.
nlohmann::json StudyJson(const TaskArgs& task, const Args& more) {
    const auto result = RunCommand(kCli, Command("study", task, more));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    return nlohmann::json::parse(result.out);
}

// Every row is what `solve` with that K prints: solution, iterations and distance.
TEST(CliStudy, EachRowEqualsASeparateSolve) {
    const struct {
        const TaskArgs* task;
        Args more;
    } cases[] = {
        {&kTextbook, {}},
        {&kTextbook, {"--constants", "1,0,-10"}},
        {&kMinimum, {}},
        {&kMinimum, {"--constants=-1,10"}},
        {&kTextbook, {"--constants", "-1", "--max-iterations", "5"}},
    };
    // Each row is solved again on its own with the row's K, so a result carried over from the
    // previous K would show up as a difference.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.task->name);
        Args more = c.more;
        more.push_back("--json");
        const nlohmann::json rows = StudyJson(*c.task, more);
        ASSERT_TRUE(rows.is_array());
        ASSERT_FALSE(rows.empty());
        for (const auto& row : rows) {
            const std::string k = std::to_string(row["constant"].get<long long>());
            SCOPED_TRACE("K=" + k);
            Args more{"--constant=" + k, "--json"};
            // Of the case's options only the iteration limit is passed on to solve, because it
            // changes the result and --constants is not for solve. Writing i + 1 < size instead of
            // i < size - 1 matters for an empty list, where the unsigned size - 1 would wrap.
            for (std::size_t i = 0; i + 1 < c.more.size(); ++i) {
                if (c.more[i] == "--max-iterations") {
                    more.insert(more.end(), {"--max-iterations", c.more[i + 1]});
                }
            }
            const auto solved = RunCommand(kCli, Command("solve", *c.task, more));
            const auto report = nlohmann::json::parse(solved.out);
            EXPECT_EQ(row["solution"], report["solution"]);
            EXPECT_EQ(row["iterations"], report["iterations"]);
            EXPECT_EQ(row["distance"], report["reference"]["distance"]);
            const std::string ending = row["ending"];
            // Ties the words of the study to the exit statuses of solve. Status 2 is left out
            // because it means a usage error, not an ending. An unknown word stops the test before
            // at() could throw.
            const std::map<std::string, int> statusOf{
                {"converged", 0}, {"refused", 1}, {"diverged", 3}, {"bound", 4}, {"fault", 5}};
            ASSERT_TRUE(statusOf.contains(ending)) << ending;
            EXPECT_EQ(solved.status, statusOf.at(ending)) << ending;
        }
    }
}

TEST(CliStudy, DefaultListsForMaxAndForMin) {
    for (const auto* task : {&kTextbook, &kMinimum}) {
        const nlohmann::json rows = StudyJson(*task, {"--json"});
        std::vector<long long> constants;
        for (const auto& row : rows) {
            constants.push_back(row["constant"]);
        }
        // The penalty has to work against the goal, so max gets negative constants and min
        // positive ones: -1, -10, ... -10000 against 1, 10, ... 10000.
        const long long sign = task->minimize ? 1 : -1;
        EXPECT_EQ(constants,
                  (std::vector<long long>{sign, sign * 10, sign * 100, sign * 1000, sign * 10000}))
            << task->name;
    }
}

TEST(CliStudy, PlainTableHasATitleLineOneLinePerKAndTheSummary) {
    const auto result = RunCommand(kCli, Command("study", kTextbook, {"--constants", "1,-10"}));
    EXPECT_EQ(result.status, 0);
    std::istringstream lines(result.out);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) {
        all.push_back(line);
    }
    // One title, two rows, the true optimum and the summary make five; the count is asserted first
    // because the checks below index up to all[4].
    ASSERT_EQ(all.size(), 5U) << result.out;
    EXPECT_EQ(all[0].rfind("K ", 0), 0U) << all[0];
    // The space after the number keeps 1 from matching 10. Rows follow the order of the list
    // given, not the size of K.
    EXPECT_EQ(all[1].rfind("1 ", 0), 0U) << all[1];
    EXPECT_NE(all[1].find("Zadatak DIVERGIRA !"), std::string::npos) << all[1];
    EXPECT_EQ(all[2].rfind("-10 ", 0), 0U) << all[2];
    EXPECT_EQ(all[3].rfind("Tacan optimum: ", 0), 0U) << all[3];
    EXPECT_NE(all[4].find("K=1 nema znak kazne"), std::string::npos) << all[4];
    EXPECT_NE(all[4].find("Najbolji kompromis je K=-10:"), std::string::npos) << all[4];
}

// The solve's refusal is quoted with its line break as a new line, never a raw CR.
TEST(CliStudy, ARefusedTaskEndsWithTheSolvesMessageOnTwoLines) {
    // Only the ending is compared: the refusal comes once for all K, and both a raw carriage
    // return and its escaped form \x0d must be gone from the output.
    const auto result =
        RunCommand(kCli, {"study", "--objective", "", "--constraint", "X<=1", "--x0", "0", "--y0",
                          "0", "--accuracy", "0.1", "--constants", "-1"});
    EXPECT_EQ(result.out.find('\r'), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("\\x0d"), std::string::npos) << result.out;
    EXPECT_TRUE(result.out.ends_with("Zadatak je odbijen prije prve iteracije, za svako K: Jedno "
                                     "ili vise polja za unos je prazno !\nUnesite podatke u sva "
                                     "polja.\n"))
        << result.out;
}

TEST(CliStudy, ABadListIsAUsageError) {
    // The = keeps the value tied to the option, so an empty list or one starting with dashes still
    // reaches the list check. The long number is made of digits only but does not fit in 32 bits.
    for (const char* list : {"", "1.5", "-1,,-10", "a", "1;2", "99999999999", "--1"}) {
        const auto result =
            RunCommand(kCli, Command("study", kTextbook, {std::string("--constants=") + list}));
        EXPECT_EQ(result.status, 2) << list;
        EXPECT_EQ(result.out, "") << list;
        EXPECT_NE(result.err.find("ocekuju se cijeli brojevi odvojeni zarezima"), std::string::npos)
            << list << ": " << result.err;
    }
}

TEST(CliStudy, TheConstantIsNotAnOptionOfTheStudy) {
    const auto result = RunCommand(kCli, Command("study", kTextbook, {"--constant", "-10"}));
    EXPECT_EQ(result.status, 2);
}

class CliStudyStored : public test::CliDirectory {};

// A stored task is studied with the list's constants, not with its own.
TEST_F(CliStudyStored, StoredTaskByName) {
    // kFile7 stores the constant 10. If it leaked into the study, the result could not equal the
    // typed study with only -10.
    Write("zad7.txt", test::kFile7);
    Write("imenaZad.txt", "7\r\n");
    const auto stored = Run({"study", "--task", "7", "--json", "--constants", "-10"});
    ASSERT_EQ(stored.status, 0) << stored.err;
    const auto typed =
        RunCommand(kCli, Command("study", kTextbook, {"--json", "--constants", "-10"}));
    EXPECT_EQ(nlohmann::json::parse(stored.out), nlohmann::json::parse(typed.out));
    EXPECT_EQ(Run({"study", "--task", "missing"}).status, 2);
}

// A stored min is studied as min, with the default constants of min, unless --max is given.
TEST_F(CliStudyStored, StoredSenseChoosesTheSideAndTheDefaultConstants) {
    // The sense lines are appended after the constant, which is the last field of kFile7. No
    // --constants is given, so equality with the typed study also covers the choice of default
    // list.
    Write("zad7.txt", test::kFile7 + "smjer\r\nmin\r\n");
    Write("imenaZad.txt", "zad7.txt\r\n");
    const auto stored = Run({"study", "--task", "7", "--json"});
    ASSERT_EQ(stored.status, 0) << stored.err;
    const auto typedMin = RunCommand(kCli, Command("study", kTextbook, {"--json", "--min"}));
    EXPECT_EQ(nlohmann::json::parse(stored.out), nlohmann::json::parse(typedMin.out));
    const auto storedMax = Run({"study", "--task", "7", "--json", "--max"});
    const auto typedMax = RunCommand(kCli, Command("study", kTextbook, {"--json"}));
    EXPECT_EQ(nlohmann::json::parse(storedMax.out), nlohmann::json::parse(typedMax.out));
    // Guards the two equalities above: if the sense were ignored on both sides, they would hold
    // but these two reports would be the same.
    EXPECT_NE(nlohmann::json::parse(stored.out), nlohmann::json::parse(storedMax.out));
}

} // namespace
} // namespace gradijent
