// gradijent-cli exercises: the files it writes, the summary it prints, the sheets' text as
// a PDF reader extracts it, and its refusals.

#include "cli_directory.hpp"
#include "run_command.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>

namespace gradijent::test {
namespace {

using Args = std::vector<std::string>;

// The tests give folders relatively, as in "--out set", and then look for them under dir_, so the
// program has to run with `directory` as its working directory.
CommandResult Cli(const Args& args, const std::filesystem::path& directory) {
    return RunCommand(GRADIJENT_CLI_PATH, args, directory.string());
}

// Binary mode keeps the \r\n line ends that the tests compare. A file that cannot be opened gives
// an empty string, so a missing file shows up as a failed comparison and not as an exception.
std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The map sorts by file name, because directory_iterator promises no order; two folders can then
// be compared with ==. Only the folder's own entries are listed, without descending. The folder
// must exist, or the iterator throws.
std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files[entry.path().filename().string()] = FileBytes(entry.path());
    }
    return files;
}

// The text of a PDF as poppler's pdftotext extracts it, without layout.
std::string PdfText(const std::filesystem::path& pdf) {
    // The "-" makes pdftotext write to standard output, where RunCommand collects it. The check
    // below is an EXPECT because gtest's ASSERT macros return without a value and so cannot be
    // used in a function that returns a string.
    const CommandResult result = RunCommand("/usr/bin/pdftotext", {pdf.string(), "-"});
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
}

// Adds nothing to the base fixture, which supplies dir_; it only gives these tests their own suite
// name.
class ExerciseCli : public CliDirectory {};

TEST_F(ExerciseCli, JsonSummaryMatchesTheFiles) {
    const CommandResult result =
        Cli({"exercises", "--count", "8", "--seed", "42", "--out", "set", "--json"}, dir_);
    ASSERT_EQ(result.status, 0) << result.err;
    const nlohmann::json summary = nlohmann::json::parse(result.out);
    ASSERT_TRUE(summary.is_array());
    ASSERT_EQ(summary.size(), 8u);
    const std::vector<std::string> keys = {"name",       "maximize", "objective", "constraints",
                                           "x0",         "y0",       "accuracy",  "constant",
                                           "iterations", "solution", "optimum"};
    for (const nlohmann::json& item : summary) {
        std::vector<std::string> seen;
        for (const auto& [key, value] : item.items())
            seen.push_back(key);
        // Both lists are sorted, so the test fixes which keys an item has but not their order. A
        // key added to the summary fails here until it is added to the list above.
        std::sort(seen.begin(), seen.end());
        std::vector<std::string> expected = keys;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(seen, expected);
        EXPECT_TRUE(item["maximize"].is_boolean());
        EXPECT_TRUE(item["constraints"].is_array());
        const std::string name = item["name"];
        const std::string file = FileBytes(dir_ / "set" / ("zad" + name + ".txt"));
        // Matching the label before the value and the line end after it ties the whole line: an
        // objective X+Y in the file would not pass for a summary that says X.
        EXPECT_NE(file.find("fccilja\r\n" + item["objective"].get<std::string>() + "\r\n"),
                  std::string::npos)
            << name;
        EXPECT_NE(file.find("konstanta\r\n" + item["constant"].get<std::string>() + "\r\n"),
                  std::string::npos)
            << name;
        // The file ends with its sense, after the constant.
        const std::string sense = item["maximize"] ? "max" : "min";
        EXPECT_TRUE(file.ends_with("konstanta\r\n" + item["constant"].get<std::string>() +
                                   "\r\nsmjer\r\n" + sense + "\r\n"))
            << name;
        // The task file solved by the CLI gives the summary's solution and count, with the
        // sense given and with the stored one.
        for (const Args& how : {Args{"--" + sense}, Args{}}) {
            // Runs inside the set's folder, because --task names the task without a path. The pass
            // with no sense option can only match the summary if the sense stored at the end of
            // the file is used.
            Args args = {"solve", "--task", name, "--json", "--quiet"};
            args.insert(args.end(), how.begin(), how.end());
            const CommandResult solved = Cli(args, dir_ / "set");
            ASSERT_EQ(solved.status, 0) << name << solved.err;
            const nlohmann::json report = nlohmann::json::parse(solved.out);
            EXPECT_EQ(report["solution"], item["solution"]) << name;
            EXPECT_EQ(report["iterations"], item["iterations"]) << name;
        }
    }
}

TEST_F(ExerciseCli, SameSeedWritesTheSameBytes) {
    // The two runs differ only in --out, so neither the printed summary nor a file may contain the
    // folder's name, and the PDF sheets may not carry the time they were made.
    const Args args = {"exercises", "--count", "30", "--seed", "3", "--kind", "penalty"};
    Args first = args;
    first.insert(first.end(), {"--out", "a"});
    Args second = args;
    second.insert(second.end(), {"--out", "b"});
    const CommandResult a = Cli(first, dir_);
    const CommandResult b = Cli(second, dir_);
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(a.out, b.out);
    const auto files = FolderBytes(dir_ / "a");
    // With 30 tasks that makes 34 files: 30 task files, imenaZad.txt, pregled.csv, zadaci.pdf and
    // rjesenja.pdf.
    EXPECT_EQ(files.size(), 30u + 4u); // tasks, index, summary and two sheets
    EXPECT_EQ(files, FolderBytes(dir_ / "b"));
    // Without --json the program prints the same bytes that it stores as the CSV summary.
    EXPECT_EQ(files.at("pregled.csv"), a.out);
}

TEST_F(ExerciseCli, SheetsHoldEveryTaskAndTheKeyEverySolution) {
    const CommandResult result = Cli(
        {"exercises", "--count", "30", "--seed", "9", "--both", "--out", "set", "--json"}, dir_);
    ASSERT_EQ(result.status, 0) << result.err;
    const nlohmann::json summary = nlohmann::json::parse(result.out);
    const std::string sheet = PdfText(dir_ / "set" / "zadaci.pdf");
    const std::string key = PdfText(dir_ / "set" / "rjesenja.pdf");
    for (const nlohmann::json& item : summary) {
        const std::string name = item["name"];
        const std::string sense = item["maximize"] ? "max" : "min";
        // The heading, the sense and the objective are searched as one string, which ties the
        // objective to its task. The constraints and the starting point below are looked for
        // anywhere in the sheet.
        EXPECT_NE(sheet.find("Zadatak " + name + "\n" + sense +
                             " F(X,Y) = " + item["objective"].get<std::string>()),
                  std::string::npos)
            << name;
        for (const nlohmann::json& line : item["constraints"]) {
            EXPECT_NE(sheet.find(line.get<std::string>()), std::string::npos) << name;
        }
        EXPECT_NE(sheet.find("X0=" + item["x0"].get<std::string>() +
                             " ; Y0=" + item["y0"].get<std::string>()),
                  std::string::npos)
            << name;
        // The colon belongs to the key's heading; the student sheet's has none. The searches below
        // start at this position, so an equal solution, count or optimum printed for an earlier
        // task cannot satisfy them.
        const std::size_t block = key.find("Zadatak " + name + ":");
        ASSERT_NE(block, std::string::npos) << name;
        EXPECT_NE(key.find("Rjesenje zadatka je: " + item["solution"].get<std::string>(), block),
                  std::string::npos)
            << name;
        EXPECT_NE(key.find("Izvrseno je ukupno: " + item["iterations"].get<std::string>(), block),
                  std::string::npos)
            << name;
        EXPECT_NE(key.find("Tacan optimum: " + item["optimum"].get<std::string>(), block),
                  std::string::npos)
            << name;
    }
}

// The student sheet gives no seed and only Bosnian words; the key keeps the seed.
TEST_F(ExerciseCli, TheStudentSheetHoldsNoSeed) {
    const struct {
        const char* kind;
        const char* title;
    } rows[] = {
        {"any", "Zadaci za vjezbu (iteracija 2-5)"},
        {"boundary", "Zadaci za vjezbu (iteracija 2-5, optimum na granici oblasti)"},
        {"penalty", "Zadaci za vjezbu (iteracija 2-5, sa kaznenim clanovima)"},
    };
    for (const auto& row : rows) {
        // Each kind gets its own folder, since a second set in the same one would be refused for
        // its task names. No --iterations is given, so the 2-5 in the titles is also a check of
        // the default range.
        const std::string folder = std::string("set-") + row.kind;
        const CommandResult result = Cli({"exercises", "--count", "3", "--seed", "987654321",
                                          "--kind", row.kind, "--out", folder},
                                         dir_);
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string sheet = PdfText(dir_ / folder / "zadaci.pdf");
        EXPECT_NE(sheet.find(row.title), std::string::npos) << sheet;
        // Besides the seed itself, the sheet may not show the key's labels for seed and kind, nor
        // the option words for the kinds. The title has to describe the kind in Bosnian instead,
        // and for "any" it says nothing about it.
        for (const char* word :
             {"987654321", "sjeme", "vrsta", "any", "inside", "boundary", "penalty"}) {
            EXPECT_EQ(sheet.find(word), std::string::npos) << row.kind << ": " << word;
        }
        const std::string key = PdfText(dir_ / folder / "rjesenja.pdf");
        EXPECT_NE(key.find(std::string("sjeme 987654321, iteracija 2-5, vrsta ") + row.kind),
                  std::string::npos)
            << key;
    }
}

TEST_F(ExerciseCli, BadOptions) {
    // A regular file, so that the row with "plain/o" asks for a folder that cannot be created.
    std::ofstream(dir_ / "plain") << "x";
    // Each row spoils one thing in an otherwise complete request, so the refusal can be put down
    // to that option. The large seed is 2^64, one more than an unsigned 64-bit number can hold.
    const std::vector<std::pair<const char*, Args>> rows = {
        {"no count", {"exercises", "--seed", "1", "--out", "o"}},
        {"no seed", {"exercises", "--count", "3", "--out", "o"}},
        {"no folder", {"exercises", "--count", "3", "--seed", "1"}},
        {"count zero", {"exercises", "--count", "0", "--seed", "1", "--out", "o"}},
        {"count too large", {"exercises", "--count", "1000", "--seed", "1", "--out", "o"}},
        {"count not a number", {"exercises", "--count", "x", "--seed", "1", "--out", "o"}},
        {"negative seed", {"exercises", "--count", "3", "--seed", "-1", "--out", "o"}},
        {"seed too large",
         {"exercises", "--count", "3", "--seed", "18446744073709551616", "--out", "o"}},
        {"range reversed",
         {"exercises", "--count", "3", "--seed", "1", "--iterations", "5-2", "--out", "o"}},
        {"range not numbers",
         {"exercises", "--count", "3", "--seed", "1", "--iterations", "a-b", "--out", "o"}},
        {"range from zero",
         {"exercises", "--count", "3", "--seed", "1", "--iterations", "0-3", "--out", "o"}},
        {"unknown kind",
         {"exercises", "--count", "3", "--seed", "1", "--kind", "outside", "--out", "o"}},
        {"max and min",
         {"exercises", "--count", "3", "--seed", "1", "--max", "--min", "--out", "o"}},
        {"folder under a file", {"exercises", "--count", "3", "--seed", "1", "--out", "plain/o"}},
        {"page not on the web",
         {"exercises", "--count", "3", "--seed", "1", "--page", "ftp://a.b/", "--out", "o"}},
        {"page with a blank",
         {"exercises", "--count", "3", "--seed", "1", "--page", "http://a b/", "--out", "o"}},
    };
    for (const auto& [what, args] : rows) {
        const CommandResult result = Cli(args, dir_);
        // A refusal has status 2, a message on standard error and nothing on standard output, so a
        // caller that reads the summary never gets part of one.
        EXPECT_EQ(result.status, 2) << what;
        EXPECT_TRUE(result.out.empty()) << what;
        EXPECT_FALSE(result.err.empty()) << what;
    }
    // One check after the loop covers the rows that name "o": if a single refused request had
    // created the folder, it would still be here.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "o"));
}

// A count that is not a whole number is refused in Bosnian, naming the option and the text.
TEST_F(ExerciseCli, ACountThatIsNotAWholeNumberIsNamed) {
    // 99999999999 is a whole number but too large for a 32-bit int; it is expected to get the same
    // message as text that is no number at all.
    for (const char* count : {"1.5", "x", "99999999999"}) {
        const CommandResult result =
            Cli({"exercises", "--count", count, "--seed", "1", "--out", "o"}, dir_);
        EXPECT_EQ(result.status, 2) << count;
        EXPECT_EQ(result.err, std::string("--count: ") + count +
                                  " nije cijeli broj.\nZa pomoc: gradijent-cli --help\n")
            << count;
    }
}

TEST_F(ExerciseCli, FolderThatHoldsATaskOfTheSetIsRefused) {
    std::filesystem::create_directory(dir_ / "set");
    // The set would hold v01 to v03, so the clash is with its middle task. The file has no valid
    // content and no index beside it, which means that the file name alone has to cause the
    // refusal.
    std::ofstream(dir_ / "set" / "zadv02.txt") << "x";
    const CommandResult result =
        Cli({"exercises", "--count", "3", "--seed", "1", "--out", "set"}, dir_);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("v02"), std::string::npos) << result.err;
    // Still one file: the clash must be found before v01 is written.
    EXPECT_EQ(FolderBytes(dir_ / "set").size(), 1u);
}

// --replace: the set made earlier in the folder goes whole (files and index lines), the
// new one takes its place, and the folder's other tasks and files stay byte for byte.
TEST_F(ExerciseCli, ReplaceTakesThePlaceOfTheEarlierSetOnly) {
    // Five tasks now and three later, so that v04 and v05 are left over unless the earlier set is
    // really removed.
    ASSERT_EQ(Cli({"exercises", "--count", "5", "--seed", "1", "--out", "set"}, dir_).status, 0);
    const CommandResult saved =
        Cli({"save", "mine", "--dir", "set", "--objective", "X", "--constraint", "X<=1", "--x0",
             "0", "--y0", "0", "--accuracy", "1", "--constant", "1"},
            dir_);
    ASSERT_EQ(saved.status, 0) << saved.err;
    std::ofstream(dir_ / "set" / "biljeske.txt") << "moje";
    const std::string mine = FileBytes(dir_ / "set" / "zadmine.txt");

    // Has no --out, so the same request can be sent to the used folder, to an empty one and to a
    // folder with a foreign task.
    const Args second = {"exercises", "--count", "3", "--seed", "2"};
    Args refused = second;
    refused.insert(refused.end(), {"--out", "set"});
    const CommandResult without = Cli(refused, dir_);
    EXPECT_EQ(without.status, 2);
    EXPECT_NE(without.err.find("vec sadrzi zadatak v01"), std::string::npos) << without.err;

    Args replace = refused;
    replace.push_back("--replace");
    const CommandResult replaced = Cli(replace, dir_);
    ASSERT_EQ(replaced.status, 0) << replaced.err;
    // The same set made into an empty folder is what the replaced folder must hold.
    Args fresh = second;
    fresh.insert(fresh.end(), {"--out", "fresh"});
    ASSERT_EQ(Cli(fresh, dir_).status, 0);
    auto files = FolderBytes(dir_ / "set");
    const auto expected = FolderBytes(dir_ / "fresh");
    EXPECT_EQ(files.count("zadv04.txt") + files.count("zadv05.txt"), 0u) << "earlier set gone";
    EXPECT_EQ(files.at("zadmine.txt"), mine);
    EXPECT_EQ(files.at("biljeske.txt"), "moje");
    // The index held v01 to v05 and then mine. Removing the earlier set leaves only mine, and the
    // new set's lines are added after it, so mine now comes first.
    EXPECT_EQ(files.at("imenaZad.txt"),
              "zadmine.txt\r\nzadv01.txt\r\nzadv02.txt\r\nzadv03.txt\r\n");
    // The index is left out because here it has the extra line for mine; its text was checked in
    // full above.
    for (const auto& [name, bytes] : expected) {
        if (name != "imenaZad.txt") {
            EXPECT_EQ(files.at(name), bytes) << name;
        }
    }
    // The fresh folder has 3 tasks and 4 other files, so this one must have 7+2=9.
    EXPECT_EQ(files.size(), expected.size() + 2) << "the set's files, mine and the notes";

    // --replace into a folder whose other task holds a name of the set is still refused.
    std::filesystem::create_directory(dir_ / "other");
    std::ofstream(dir_ / "other" / "zadv02.txt") << "x";
    Args notASet = second;
    // This folder was never filled by the exercises command, so --replace has no earlier set to
    // remove and zadv02.txt counts as somebody else's task.
    notASet.insert(notASet.end(), {"--out", "other", "--replace"});
    EXPECT_EQ(Cli(notASet, dir_).status, 2);
    EXPECT_EQ(FolderBytes(dir_ / "other").size(), 1u);
}

TEST_F(ExerciseCli, UnmetRequestSaysHowManyItFound) {
    const CommandResult result =
        Cli({"exercises", "--count", "2", "--seed", "1", "--iterations", "50-50", "--out", "set"},
            dir_);
    // Status 1 sets a well-formed request that could not be met apart from the refused options,
    // which give 2.
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("samo 0 "), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
    // FolderBytes throws on a missing folder, so this expects the folder to be there and to be
    // empty.
    EXPECT_TRUE(FolderBytes(dir_ / "set").empty());
}

// Sets that fail late: the folder is left as it was, nothing is left beside it, and the
// same request succeeds once the cause is gone. A file size limit stands in for a full
// disk (SIGXFSZ ignored, so a write fails as on a full disk instead of ending the program).
struct LateFailure {
    const char* why;
    const char* count;
    const char* blocks; // the limit in blocks of 512 bytes; "" for none
    bool otherTasks;    // the folder already holds a task and its index
    bool sheetIsFolder; // zadaci.pdf is a directory
};

// With 8 blocks a file may reach 4096 bytes: 30 index lines such as "zadv01.txt\r\n" take 12 bytes
// each, 360 in all, and fit, so the larger sheets fail. With 1 block the limit is 512 bytes, which
// the index passes at its 43rd line, or at the 42nd after the 10 bytes of "zad1.txt\r\n". The
// count of 60 is there to get that far.
const LateFailure kLateFailures[] = {
    {"zadaci.pdf a directory beside other tasks", "3", "", true, true},
    {"the sheets do not fit, an empty folder", "30", "8", false, false},
    {"the sheets do not fit, beside other tasks", "30", "8", true, false},
    {"the index stops growing after some tasks, a missing folder", "60", "1", false, false},
    {"the index stops growing after some tasks, beside other tasks", "60", "1", true, false},
};

TEST_F(ExerciseCli, ASetThatFailsLateLeavesTheFolderAsItWas) {
    for (const LateFailure& row : kLateFailures) {
        // The rerun at the end of the previous row left a complete set here, which would make this
        // row's request fail for its task names instead.
        std::filesystem::remove_all(dir_ / "set");
        if (row.otherTasks) {
            std::filesystem::create_directory(dir_ / "set");
            std::ofstream(dir_ / "set" / "imenaZad.txt", std::ios::binary) << "zad1.txt\r\n";
            std::ofstream(dir_ / "set" / "zad1.txt", std::ios::binary) << "x";
            // A finished set writes a pregled.csv of its own, so this older one shows whether a
            // failed run puts back, or never touches, a file that it would have overwritten.
            std::ofstream(dir_ / "set" / "pregled.csv", std::ios::binary) << "stari pregled";
        }
        if (row.sheetIsFolder) {
            // A directory of this name cannot be opened for writing, so the student sheet fails
            // without any size limit.
            std::filesystem::create_directories(dir_ / "set" / "zadaci.pdf");
        }
        // The exists test is needed because FolderBytes throws on a missing folder. In the rows
        // without other tasks the folder is missing at this point and counts as empty.
        const auto before = std::filesystem::exists(dir_ / "set")
                                ? FolderBytes(dir_ / "set")
                                : std::map<std::string, std::string>{};
        const Args request = {"exercises", "--count", row.count, "--seed", "1", "--out", "set"};
        // With sh -c the first argument after the script becomes $0 and the rest "$@", so the
        // program's path and the request pass through without being quoted again. Ignored signals
        // and the size limit survive exec, and since exec replaces the shell, the status is the
        // program's own.
        Args limited = {"-c",
                        std::string("trap '' XFSZ; ") +
                            (*row.blocks ? std::string("ulimit -f ") + row.blocks + "; " : "") +
                            "exec \"$0\" \"$@\"",
                        GRADIJENT_CLI_PATH};
        limited.insert(limited.end(), request.begin(), request.end());
        const CommandResult failed = RunCommand("/bin/sh", limited, dir_.string());
        EXPECT_EQ(failed.status, 2) << row.why << "\n" << failed.err;
        // This also needs the folder to exist after the failure, so a run that created it is
        // expected to leave it behind empty.
        EXPECT_EQ(FolderBytes(dir_ / "set"), before) << row.why;
        std::vector<std::string> beside;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            beside.push_back(entry.path().filename().string());
        }
        // Only "set" may remain in dir_; a working folder or a backup left beside it by the failed
        // run would be listed here.
        EXPECT_EQ(beside, std::vector<std::string>{"set"}) << row.why;
        // Takes away the cause in the row with the directory, and does nothing in the others,
        // where the file is absent. remove deletes only an empty directory, so it would throw if
        // the failed run had put something inside. The size limit ended with the shell, and the
        // rerun goes through Cli without it.
        std::filesystem::remove(dir_ / "set" / "zadaci.pdf");
        const CommandResult rerun = Cli(request, dir_);
        EXPECT_EQ(rerun.status, 0) << row.why << "\n" << rerun.err;
        const std::string index = FileBytes(dir_ / "set" / "imenaZad.txt");
        // Compares two bools: the old task's line must come first in the index exactly when the
        // folder had that task before, so the successful rerun adds to the index and does not
        // rewrite it from nothing.
        EXPECT_EQ(index.starts_with("zad1.txt\r\n"), row.otherTasks) << row.why;
        EXPECT_NE(index.find("zadv01.txt\r\n"), std::string::npos) << row.why;
    }
}

} // namespace
} // namespace gradijent::test
