// gradijent-cli check: a student's hand working judged number by number against the run.

#include "analysis/check/working_check.hpp"
#include "analysis/check/working_sheet.hpp"
#include "cli/commands.hpp"
#include "cli/exit_status.hpp"
#include "cli/task_options.hpp"
#include "cli/terminal_text.hpp"
#include "report/check_report.hpp"
#include "report/json_report.hpp"
#include "solver/solve.hpp"
#include "storage/text_file.hpp"

#include <iostream>
#include <memory>

namespace gradijent::cli {

namespace {

// The tolerance stays text so that RunCheck can refuse a bad one with its own message and status;
// the default "0" goes through the same reading.
struct CheckArgs {
    TaskSource source;
    std::string workingFile;
    std::string tolerance = "0";
    bool json = false;
};

// The working file as one text, its lines joined by LF so that line numbers stay.
std::optional<std::string> ReadWorkingFile(const std::string& path) {
    const auto lines = ReadTextFileLines(path);
    if (!lines) {
        return std::nullopt;
    }
    std::string text;
    // Every line gets an LF, the last one too, whether or not the file ended with one. No lines
    // give an empty text, which is still a value and not a failed reading.
    for (const std::string& line : *lines) {
        text += line;
        text += '\n';
    }
    return text;
}

// Prints the verdict of each cell first, then either one closing line or the place of the first
// error with its marked working.
void WritePlainCheck(const WorkingCheck& check) {
    for (const CellCheck& cell : check.cells) {
        std::cout << VisibleText(CellCheckLine(cell)) << '\n';
    }
    if (!check.firstError) {
        std::cout << "Svi brojevi su tacni ili dosljedni.\n";
        return;
    }
    const FirstError& error = *check.firstError;
    std::cout << "Prva greska: k=" << error.k << ' ' << CheckColumnName(error.column) << '\n';
    for (const std::string& line : MarkedWorkingText(error.working)) {
        std::cout << VisibleText(line) << '\n';
    }
}

// The tolerance and the working are read before the task is chosen and solved, so an unreadable
// file is reported without a run. Each of these early refusals gives kExitUsage.
int RunCheck(const CheckArgs& args) {
    const std::optional<double> tolerance = ReadTolerance(args.tolerance);
    if (!tolerance) {
        std::cerr << "--tolerance: ocekuje se broj 0 ili veci (npr. 0.001).\n";
        return kExitUsage;
    }
    const std::optional<std::string> text = ReadWorkingFile(args.workingFile);
    if (!text) {
        std::cerr << "Fajl " << VisibleText(args.workingFile) << " nije moguce procitati.\n";
        return kExitUsage;
    }
    const SheetReading reading = ReadWorkingSheet(*text);
    if (reading.error) {
        std::cerr << VisibleText(args.workingFile) << ": "
                  << VisibleText(SheetErrorText(*reading.error)) << '\n';
        return kExitUsage;
    }
    const std::optional<Task> chosen = ChosenTask(args.source);
    if (!chosen) {
        return kExitUsage;
    }
    const Task& task = *chosen;
    const Run run = Solve(task);
    // The rows decide here, not the ending: a run that diverged but has rows is still judged.
    if (run.history.rows.empty()) {
        // Refused or faulted before its start point: there is nothing to judge against.
        WriteMessageLines(run.ending.text, std::cerr);
        return CheckedExit(ExitStatusOf(run.ending));
    }
    const WorkingCheck check = CheckWorking(run, reading.sheet, CheckOptions{*tolerance});
    if (args.json) {
        std::cout << JsonReportText(CheckReportJson(check)) << '\n';
    } else {
        WritePlainCheck(check);
    }
    // The status speaks of the working, not of the run: kExitWorkingWrong means the report was
    // made but some number was not accepted.
    return CheckedExit(check.AllAccepted() ? kExitDone : kExitWorkingWrong);
}

} // namespace

void AddCheckCommand(CLI::App& app, int& status) {
    // The options write into args while parsing and the callback reads it after this function has
    // returned, so the callback's copy of the shared pointer keeps it alive.
    auto args = std::make_shared<CheckArgs>();
    CLI::App* check =
        app.add_subcommand("check", "Provjeri rad studenta (brojeve po iteracijama) prema metodi.");
    AddTaskSourceOptions(*check, args->source);
    check
        ->add_option("--working", args->workingFile,
                     "CSV sa kolonama k, X, Y, F, dx, dy, h (red k: tacka iteracije k)")
        ->required();
    check->add_option("--tolerance", args->tolerance,
                      "dozvoljeno odstupanje (podrazumijevano 0: pet decimala kao u logu)");
    check->add_flag("--json", args->json, "rezultat kao JSON");
    check->callback([args, &status] { status = RunCheck(*args); });
}

} // namespace gradijent::cli
