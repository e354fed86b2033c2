// gradijent-cli: the solve command and the stored tasks without a window.

#include "cli/interrupt.hpp"
#include "cli/solve_report.hpp"
#include "cli/stored_task_window.hpp"
#include "cli/trace_report.hpp"
#include "solver/iteration_working.hpp"
#include "storage/task_commands.hpp"
#include "storage/task_file.hpp"
#include "storage/task_index.hpp"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using gradijent::MemoryWindow;
using Field = gradijent::TaskWindow::Field;

constexpr int kUsageError = 2;

struct SolveArgs {
    std::optional<std::string> objective, x0, y0, accuracy, constant;
    std::vector<std::string> constraints;
    std::optional<std::string> taskName, taskFile;
    bool minimize = false;
    long maxIterations = 100000;
    bool json = false;
    std::optional<std::string> historyFile;
    std::optional<gradijent::TraceRange> trace;
};

// A field that was not given is empty, as an empty window field.
MemoryWindow WindowFromArgs(const SolveArgs& args) {
    MemoryWindow window;
    window.SetFieldText(Field::Edit1, args.objective.value_or(""));
    window.constraintLines = args.constraints;
    window.SetFieldText(Field::Edit3, args.x0.value_or(""));
    window.SetFieldText(Field::Edit4, args.y0.value_or(""));
    window.SetFieldText(Field::Edit5, args.accuracy.value_or(""));
    window.SetFieldText(Field::Edit6, args.constant.value_or(""));
    window.maximize = !args.minimize;
    return window;
}

std::optional<gradijent::StoredTask> LoadStoredTask(const SolveArgs& args) {
    gradijent::TaskFileResult result;
    std::string what;
    if (args.taskName) {
        if (!gradijent::IsSafeTaskName(*args.taskName)) {
            std::cerr << gradijent::kMessageUnsafeName << '\n';
            return std::nullopt;
        }
        result = gradijent::ReadTaskFile(*args.taskName);
        what = "zadatak " + *args.taskName;
    } else {
        result = gradijent::ReadTaskFileAt(*args.taskFile);
        what = "fajl " + *args.taskFile;
    }
    if (result.status == gradijent::TaskFileStatus::CannotOpen) {
        std::cerr << gradijent::kMessageChosenTaskMissing << " (" << what << ")\n";
        return std::nullopt;
    }
    if (result.status == gradijent::TaskFileStatus::NotReadable) {
        std::cerr << gradijent::kMessageTaskBroken << " (" << what << ")\n";
        return std::nullopt;
    }
    return result.task;
}

int RunSolve(const SolveArgs& args) {
    MemoryWindow window;
    if (args.taskName || args.taskFile) {
        const auto task = LoadStoredTask(args);
        if (!task) {
            return kUsageError;
        }
        window = gradijent::WindowWithStoredTask(*task, !args.minimize);
    } else {
        window = WindowFromArgs(args);
    }
    gradijent::SolveOptions options;
    options.maxIterations = args.maxIterations;
    options.cancelRequested = [](long) { return gradijent::InterruptRequested(); };
    // Always recorded: the explanation of the ending reads where the run stood.
    gradijent::IterationHistory history;
    options.history = &history;
    gradijent::InstallInterruptHandler();
    const gradijent::SolveOutcome outcome = gradijent::IzracunajClick(window, options);
    if (args.historyFile) {
        std::ofstream csv(*args.historyFile, std::ios::binary | std::ios::trunc);
        gradijent::WriteHistoryCsv(history, csv);
        csv.flush();
        if (!csv) {
            std::cerr << "Fajl " << *args.historyFile << " nije moguce snimiti.\n";
            return kUsageError;
        }
    }
    const gradijent::EndingReport ending =
        gradijent::ReportEnding(outcome, window, history, args.maxIterations);
    if (args.json) {
        nlohmann::ordered_json report = gradijent::JsonReport(window, ending);
        if (args.trace) {
            const auto [first, last] = gradijent::ClampedRange(history, *args.trace);
            report["trace"] = gradijent::TraceJson(history, first, last);
        }
        std::cout << gradijent::JsonReportText(report) << '\n';
    } else {
        gradijent::WritePlainReport(window, std::cout);
        gradijent::WriteEndingReport(ending, std::cout);
        if (args.trace) {
            gradijent::WritePlainTrace(history, *args.trace, std::cout);
        }
        gradijent::WriteMessages(window, std::cerr);
        if (args.trace && gradijent::TracedCount(history, *args.trace) == 0) {
            std::cerr << "Trazene iteracije nisu izvrsene (izvrseno ih je "
                      << gradijent::IterationCount(history) << ").\n";
        }
    }
    return gradijent::ExitStatusOf(outcome);
}

int RunList() {
    const gradijent::TaskList list = gradijent::ReadTaskList();
    if (!list.message.empty()) {
        std::cerr << list.message << '\n';
    }
    for (const std::string& name : list.names) {
        std::cout << name << '\n';
    }
    return 0;
}

int RunShow(const std::string& name) {
    SolveArgs args;
    args.taskName = name;
    const auto task = LoadStoredTask(args);
    if (!task) {
        return kUsageError;
    }
    std::cout << "brojzad: " << name << '\n';
    std::cout << "fccilja: " << task->objective << '\n';
    std::cout << "ogranicenja:" << '\n';
    for (const std::string& line : task->constraintLines) {
        std::cout << "  " << line << '\n';
    }
    std::cout << "poctacx: " << task->startX << '\n';
    std::cout << "poctacy: " << task->startY << '\n';
    std::cout << "tacnost: " << task->accuracy << '\n';
    std::cout << "konstanta: " << task->constant << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Gradijent: gradijentna metoda sa ogranicenjima, bez prozora."};
    app.require_subcommand(1);

    SolveArgs args;
    CLI::App* solve = app.add_subcommand("solve", "Izracunaj zadatak (kao \"&Izracunaj\").");
    auto* objective = solve->add_option("--objective", args.objective, "funkcija cilja F");
    auto* constraint =
        solve->add_option("--constraint", args.constraints, "jedno ogranicenje (do 4)");
    auto* x0 = solve->add_option("--x0", args.x0, "pocetna tacka X0");
    auto* y0 = solve->add_option("--y0", args.y0, "pocetna tacka Y0");
    auto* accuracy = solve->add_option("--accuracy", args.accuracy, "tacnost");
    auto* constant = solve->add_option("--constant", args.constant, "konstanta kazne");
    auto* task = solve->add_option("--task", args.taskName, "snimljeni zadatak po imenu");
    auto* file = solve->add_option("--file", args.taskFile, "snimljeni zadatak iz fajla");
    task->excludes(file);
    for (CLI::Option* field : {objective, constraint, x0, y0, accuracy, constant}) {
        field->excludes(task)->excludes(file);
    }
    auto* min = solve->add_flag("--min", args.minimize, "trazi minimum");
    bool maximize = false;
    solve->add_flag("--max", maximize, "trazi maksimum (podrazumijevano)")->excludes(min);
    solve->add_option("--max-iterations", args.maxIterations, "najveci broj iteracija")
        ->check(CLI::PositiveNumber);
    solve->add_flag("--json", args.json, "izvjestaj kao JSON");
    solve->add_option("--history", args.historyFile, "tabela svih iteracija u CSV fajl");
    solve
        ->add_option_function<std::string>(
            "--trace",
            [&args](const std::string& text) {
                args.trace = gradijent::ParseTraceRange(text);
                if (!args.trace) {
                    throw CLI::ValidationError("--trace", "ocekuje se K ili A-B (npr. 3 ili 2-5)");
                }
            },
            "cijeli postupak iteracija (sve, K ili A-B) poslije izvjestaja")
        ->expected(0, 1);

    CLI::App* list = app.add_subcommand("list", "Imena snimljenih zadataka.");
    std::string showName;
    CLI::App* show = app.add_subcommand("show", "Polja snimljenog zadatka.");
    show->add_option("NAME", showName, "ime zadatka")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : kUsageError;
    }
    if (*solve) {
        return RunSolve(args);
    }
    if (*list) {
        return RunList();
    }
    return RunShow(showName);
}
