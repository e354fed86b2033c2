// gradijent-cli exercises: a set of distinct tasks with their sheets, key and summary,
// the same set for the same seed on every platform.

#include "analysis/exercises/exercise_files.hpp"
#include "analysis/exercises/exercise_link.hpp"
#include "analysis/exercises/exercise_set.hpp"
#include "analysis/exercises/exercise_texts.hpp"
#include "cli/commands.hpp"
#include "cli/exit_status.hpp"
#include "cli/interrupt.hpp"
#include "cli/progress_line.hpp"
#include "report/exercise_report.hpp"
#include "report/json_report.hpp"
#include "sheets/exercise_pdf.hpp"

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gradijent::cli {

namespace {

// The seed, iterations, kind and page stay text here, because RunExercises parses them and words
// its own refusals.
struct ExerciseArgs {
    int count = 0;
    std::string seed;
    std::string iterations = "2-5";
    bool max = false;
    bool min = false;
    bool both = false;
    std::string kind = "any";
    std::string out;
    bool json = false;
    bool replace = false;
    std::string page;
};

// "A-B" with whole numbers, or a single "A" for A-A.
std::optional<std::pair<long, long>> IterationRange(const std::string& text) {
    // "2-5" splits at the first dash into "2" and "5". Without a dash, substr(0, npos) is the
    // whole text, so "3" becomes 3 and 3. "2-5-7" leaves "5-7" as the high part, which is refused
    // for its dash, and "-5" is refused for its empty low part.
    const std::size_t dash = text.find('-');
    const std::string low = text.substr(0, dash);
    const std::string high = dash == std::string::npos ? low : text.substr(dash + 1);
    auto whole = [](const std::string& part) -> std::optional<long> {
        // Six digits at most keep std::stol from overflowing: 999999 fits even a 32-bit long. As
        // only digits pass, no sign or space gets through.
        if (part.empty() || part.size() > 6 ||
            part.find_first_not_of("0123456789") != std::string::npos) {
            return std::nullopt;
        }
        return std::stol(part);
    };
    const std::optional<long> a = whole(low);
    const std::optional<long> b = whole(high);
    if (!a || !b)
        return std::nullopt;
    // The order of the ends is not looked at here: "5-2" gives 5 and 2, and the request check in
    // RunExercises comes after.
    return std::make_pair(*a, *b);
}

int Usage(const std::string& message) {
    std::cerr << message << "\nZa pomoc: gradijent-cli exercises --help\n";
    return kExitUsage;
}

// Every argument is checked before the search starts, the search ends before a file is written,
// and the summary is printed only after the files are in place. Each step returns early with its
// own status, so a later step can rely on the earlier ones.
int RunExercises(const ExerciseArgs& args) {
    ExerciseRequest request;
    request.count = args.count;
    const std::optional<std::uint64_t> seed = ExerciseSeedOfText(args.seed);
    if (!seed)
        return Usage("Sjeme \"" + args.seed + "\" nije cijeli broj od 0 do 18446744073709551615.");
    request.seed = *seed;
    const std::optional<std::pair<long, long>> range = IterationRange(args.iterations);
    if (!range)
        return Usage("Raspon iteracija \"" + args.iterations + "\" nije oblika A-B.");
    request.minIterations = range->first;
    request.maxIterations = range->second;
    // With neither --max nor --min the set has both senses, so --both only states the default and
    // its field need not be read here.
    request.sense = args.max   ? ExerciseSense::Max
                    : args.min ? ExerciseSense::Min
                               : ExerciseSense::Both;
    const std::optional<ExerciseKind> kind = ExerciseKindOfWord(args.kind);
    if (!kind)
        return Usage("Vrsta \"" + args.kind + "\" nije jedna od: inside, boundary, penalty, any.");
    request.kind = *kind;
    if (const auto problem = ExerciseRequestProblem(request))
        return Usage(*problem);
    std::string page;
    // An empty page means the option was not given; the sheets then get an empty address.
    if (!args.page.empty()) {
        const std::optional<std::string> address = PageAddressOfText(args.page);
        if (!address)
            return Usage(PageAddressRefusal(args.page));
        page = *address;
    }
    // --replace takes the set made earlier in the folder as the one to replace.
    const std::vector<std::string> earlier =
        args.replace ? EarlierExerciseNames(args.out) : std::vector<std::string>{};
    // The folder is judged before the search, so a folder that is refused does not cost a long
    // generation first. The earlier names are passed along so that files of the set being replaced
    // can be told from other files.
    if (const auto problem = ExerciseFolderProblem(args.out, request.count, earlier)) {
        std::cerr << *problem << '\n';
        return kExitUsage;
    }

    // A long set shows how far it is, on a terminal; Ctrl+C stops it with nothing
    // written.
    ProgressLine line(stderr, StderrIsTerminal());
    ExerciseProgress progress;
    // The callback holds line and request by reference; both live in this function until the
    // generation has returned. A text looks like "Zadataka 3 od 10, ispitano 250 kandidata, 1.5
    // s".
    progress.report = [&line, &request](int kept, long examined) {
        line.UpdateWith([&](double seconds) {
            char time[32];
            std::snprintf(time, sizeof time, "%.1f s", seconds);
            return "Zadataka " + std::to_string(kept) + " od " + std::to_string(request.count) +
                   ", ispitano " + std::to_string(examined) + " kandidata, " + time;
        });
    };
    progress.cancel = [] { return InterruptRequested(); };
    // From here Ctrl+C only raises a flag, which the generation reads through progress.cancel; the
    // handler has to be in place before the search starts.
    InstallInterruptHandler();
    const ExerciseSet set = GenerateExerciseSet(request, progress);
    // The progress line shares standard error with the messages below, so it is erased before any
    // of them is printed.
    line.Erase();
    // Tested before completeness: a set cut short may also lack tasks, and would otherwise be
    // reported as conditions that yield too few.
    if (set.cancelled) {
        std::cerr << "Prekinuto (Ctrl+C). Nista nije snimljeno.\n";
        return kExitStopped;
    }
    // Writing is short, and is either whole or undone.
    RemoveInterruptHandler();
    if (!set.Complete()) {
        std::cerr << "Trazeni uslovi daju samo " << set.exercises.size()
                  << " razlicitih zadataka od " << request.count << " (ispitano " << set.candidates
                  << " kandidata). Nista nije snimljeno.\n";
        return kExitRefused;
    }
    // The whole set or nothing of it: a rerun after a failure finds the folder as it was.
    const auto sheets = [&set, &page](const std::filesystem::path& folder) {
        // The sheets are made by a callback taking the folder, so the writer decides when and
        // where they are written and can count their failure as one of its steps.
        return WriteExerciseSheets(set, folder, page);
    };
    // An empty list covers two cases, no --replace and a --replace that found no earlier set; both
    // write a new set.
    const ExerciseWriteResult written = earlier.empty()
                                            ? WriteExerciseFiles(set, args.out, sheets)
                                            : ReplaceExerciseFiles(set, earlier, args.out, sheets);
    // Only Done goes on to the output below. A failure in the tasks carries a storage result with
    // its own message, while the other two steps are worded here.
    switch (written.failed) {
    case ExerciseWriteStep::Done:
        break;
    case ExerciseWriteStep::Tasks:
        return StorageExit(written.saved);
    case ExerciseWriteStep::Summary:
        std::cerr << StorageMessageText(StorageMessage::CannotWrite, kExerciseSummaryFile) << '\n';
        return kExitUsage;
    case ExerciseWriteStep::Sheets:
        std::cerr << "Fajlove " << kExerciseSheetFile << " i " << kExerciseKeyFile
                  << " nije moguce snimiti.\n";
        return kExitUsage;
    }
    if (args.json) {
        std::cout << JsonReportText(ExerciseSummaryArray(set)) << '\n';
    } else {
        std::cout << ExerciseCsv(set.exercises);
    }
    // The files are already in place by now, so a failure to print the summary changes the status
    // but does not undo the set.
    return CheckedExit(kExitDone);
}

} // namespace

void AddExercisesCommand(CLI::App& app, int& status) {
    // Shared with the callback, which runs after this function has returned and reads what the
    // options stored.
    auto args = std::make_shared<ExerciseArgs>();
    CLI::App* command = app.add_subcommand(
        "exercises",
        "Zadaci za vjezbu: fajlovi zadataka, list sa zadacima, rjesenja i pregled (CSV).");
    command->add_option("--count", args->count, "Broj zadataka (1 do 999).")->required();
    command->add_option("--seed", args->seed, "Sjeme: isto sjeme daje iste zadatke.")->required();
    command->add_option("--iterations", args->iterations, "Raspon broja iteracija A-B (2-5).");
    CLI::Option* max = command->add_flag("--max", args->max, "Samo zadaci na max.");
    CLI::Option* min = command->add_flag("--min", args->min, "Samo zadaci na min.");
    CLI::Option* both = command->add_flag("--both", args->both, "Zadaci na max i na min (zadano).");
    // Together with the next line this covers all three pairs, so at most one of the flags reaches
    // RunExercises.
    max->excludes(min)->excludes(both);
    min->excludes(both);
    command->add_option("--kind", args->kind, "Vrsta: inside, boundary, penalty ili any.");
    command->add_option("--out", args->out, "Folder za fajlove.")->required();
    command->add_flag("--json", args->json, "Pregled kao JSON niz.");
    command->add_option("--page", args->page,
                        "Adresa stranice Gradijent (http:// ili https://): svaki zadatak na listu "
                        "dobija vezu i QR kod koji otvaraju zadatak i provjeru rada na toj "
                        "stranici. Bez nje list nema ni veza ni QR kodova.");
    command->add_flag("--replace", args->replace,
                      "Zamijeni skup napravljen ranije u istom folderu (njegove fajlove i redove "
                      "u imenaZad.txt); ostali zadaci ostaju.");
    command->callback([args, &status] { status = RunExercises(*args); });
}

} // namespace gradijent::cli
