// gradijent-cli solve: the solve command on the given fields or on a stored task.

#include "analysis/explain/ending_explanation.hpp"
#include "analysis/procedure/iteration_working.hpp"
#include "cli/commands.hpp"
#include "cli/exit_status.hpp"
#include "cli/interrupt.hpp"
#include "cli/progress_line.hpp"
#include "cli/solve_report.hpp"
#include "cli/task_options.hpp"
#include "cli/terminal_text.hpp"
#include "cli/trace_report.hpp"
#include "poly/work_poll.hpp"
#include "report/json_report.hpp"
#include "solver/solve.hpp"
#include "storage/task_file.hpp"
#include "storage/task_index.hpp"
#include "storage/text_file.hpp"

#include <iostream>
#include <memory>
#include <sstream>

namespace gradijent::cli {

namespace {

struct SolveArgs {
    TaskSource source;
    std::string maxIterations = std::to_string(kDefaultMaxIterations);
    std::string maxTerms = std::to_string(kDefaultMaxTerms);
    bool json = false;
    std::optional<std::string> historyFile;
    std::optional<TraceRange> trace;
    std::string engine = "fast";
    bool quiet = false;
};

void WriteReport(const SolveArgs& args, const Run& run) {
    const EndingReport ending = ReportEnding(run);
    const IterationHistory& history = run.history;
    if (args.json) {
        nlohmann::ordered_json report = JsonReport(run, ending);
        if (args.trace) {
            // One iteration at a time, so that Ctrl+C is seen between them too.
            const auto [first, last] = ClampedRange(history, *args.trace);
            nlohmann::ordered_json trace = nlohmann::ordered_json::array();
            for (long k = first; k <= last; ++k) {
                ThrowIfInterrupted();
                for (auto& item : TraceJson(history, k, k)) {
                    trace.push_back(std::move(item));
                }
            }
            report["trace"] = std::move(trace);
        }
        std::cout << VisibleJson(JsonReportText(report)) << '\n';
        return;
    }
    WritePlainReport(run, std::cout);
    WriteEndingReport(ending, std::cout);
    if (args.trace) {
        WritePlainTrace(history, *args.trace, std::cout, ThrowIfInterrupted);
    }
    WriteMessages(run, std::cerr);
    if (args.trace && TracedCount(history, *args.trace) == 0) {
        std::cerr << "Trazene iteracije nisu izvrsene (izvrseno ih je " << IterationCount(history)
                  << ").\n";
    }
}

int RunSolve(const SolveArgs& args) {
    const auto maxIterations = ReadBound(args.maxIterations);
    const auto maxTerms = ReadBound(args.maxTerms);
    if (!maxIterations || !maxTerms) {
        ReportBadBound(maxIterations.has_value());
        return kExitUsage;
    }
    // The table of iterations never replaces a stored task or the index, here or in --dir.
    if (args.historyFile && (IsStorageFile(*args.historyFile) ||
                             IsStorageFile(*args.historyFile, args.source.directory))) {
        WriteMessageLines(
            StorageMessageText(StorageMessage::HistoryOnStorage, VisibleText(*args.historyFile)),
            std::cerr);
        return kExitUsage;
    }
    const std::optional<Task> chosen = ChosenTask(args.source);
    if (!chosen) {
        return kExitUsage;
    }
    const Task& task = *chosen;
    SolveOptions options;
    options.maxIterations = *maxIterations;
    options.maxTerms = *maxTerms;
    options.engine = args.engine == "literal" ? SolveEngineKind::Literal : SolveEngineKind::Fast;
    options.cancelRequested = [](long) { return InterruptRequested(); };
    // A long solve shows where it is, on a terminal only: a pipe or a file gets
    // nothing but the report.
    ProgressLine progress(stderr, !args.quiet && StderrIsTerminal());
    options.progress = [&progress](long iteration, long terms, float change) {
        progress.Update(iteration, terms, change);
    };
    InstallInterruptHandler();
    // The history is always recorded: the explanation of the ending reads where the run
    // stood.
    const Run run = Solve(task, options);
    progress.Erase();
    // The report first: a table that cannot be written must not cost the run's result.
    // The working of a long run takes long too: Ctrl+C ends it, inside an iteration
    // through the polls of the term loops as well.
    try {
        const std::function<void()> check = ThrowIfInterrupted;
        const WorkCheckScope polled(check);
        WriteReport(args, run);
    } catch (const Interrupted&) {
        std::cout.flush();
        std::cerr << "Ispis je prekinut (Ctrl+C).\n";
        return CheckedExit(kExitStopped);
    }
    int status = ExitStatusOf(run.ending);
    if (args.historyFile) {
        std::ostringstream csv;
        WriteHistoryCsv(run.history, csv);
        if (!WriteFileAtomically(*args.historyFile, csv.str())) {
            std::cerr << VisibleText(
                             StorageMessageText(StorageMessage::CannotWrite, *args.historyFile))
                      << '\n';
            status = kExitUsage;
        }
    }
    return CheckedExit(status);
}

} // namespace

void AddSolveCommand(CLI::App& app, int& status) {
    auto args = std::make_shared<SolveArgs>();
    CLI::App* solve = app.add_subcommand("solve", "Izracunaj zadatak (kao \"&Izracunaj\").");
    AddTaskSourceOptions(*solve, args->source);
    AddBoundOptions(*solve, args->maxIterations, args->maxTerms);
    solve->add_flag("--json", args->json, "izvjestaj kao JSON");
    solve->add_option("--history", args->historyFile, "tabela svih iteracija u CSV fajl");
    solve
        ->add_option("--engine", args->engine,
                     "nacin racunanja: fast (podrazumijevano) ili literal")
        ->check(CLI::IsMember({"literal", "fast"}))
        ->type_name("TEKST"); // the choices follow it; a label cannot reach this one
    solve->add_flag("--quiet", args->quiet, "bez reda o napretku na terminalu");
    SolveArgs* const given = args.get();
    solve
        ->add_option_function<std::string>(
            "--trace",
            [given](const std::string& text) {
                given->trace = ParseTraceRange(text);
                if (!given->trace) {
                    throw CLI::ValidationError("--trace", "ocekuje se K ili A-B (npr. 3 ili 2-5)");
                }
            },
            "cijeli postupak iteracija (sve, K ili A-B) poslije izvjestaja")
        ->expected(0, 1);
    solve->callback([args, &status] { status = RunSolve(*args); });
}

} // namespace gradijent::cli
