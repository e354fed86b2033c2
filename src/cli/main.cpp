// gradijent-cli: the solve command and the stored tasks without a window.

#include "cli/interrupt.hpp"
#include "cli/progress_line.hpp"
#include "cli/solve_report.hpp"
#include "cli/storage_exit.hpp"
#include "cli/stored_task_window.hpp"
#include "cli/terminal_text.hpp"
#include "cli/trace_report.hpp"
#include "cli/usage_texts.hpp"
#include "solver/iteration_working.hpp"
#include "storage/task_commands.hpp"
#include "storage/task_file.hpp"
#include "storage/task_index.hpp"
#include "storage/text_file.hpp"

#include <CLI/CLI.hpp>

#include <iostream>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using gradijent::MemoryWindow;
using gradijent::StorageMessage;
using gradijent::StorageResult;
using Field = gradijent::TaskWindow::Field;

constexpr int kUsageError = 2;
constexpr int kFault = 5;

// The bounds a script may give: decimal, from 1 to 10^9.
constexpr long kLargestBound = 1000000000L;

// The task fields of solve, save and change; a field not given is empty for solve and
// save, and stays as stored for change.
struct FieldArgs {
    std::optional<std::string> objective, x0, y0, accuracy, constant;
    std::vector<std::string> constraints;
    bool constraintsGiven = false;
};

struct SolveArgs {
    FieldArgs fields;
    std::optional<std::string> taskName, taskFile;
    bool minimize = false;
    std::string maxIterations = "100000";
    std::string maxTerms = std::to_string(gradijent::kDefaultMaxTerms);
    bool json = false;
    std::optional<std::string> historyFile;
    std::optional<gradijent::TraceRange> trace;
    std::string engine = "fast";
    bool quiet = false;
};

// A field that was not given is empty, as an empty window field.
MemoryWindow WindowFromArgs(const SolveArgs& args) {
    MemoryWindow window;
    window.SetFieldText(Field::Edit1, args.fields.objective.value_or(""));
    window.constraintLines = args.fields.constraints;
    window.SetFieldText(Field::Edit3, args.fields.x0.value_or(""));
    window.SetFieldText(Field::Edit4, args.fields.y0.value_or(""));
    window.SetFieldText(Field::Edit5, args.fields.accuracy.value_or(""));
    window.SetFieldText(Field::Edit6, args.fields.constant.value_or(""));
    window.maximize = !args.minimize;
    return window;
}

// Decimal digits only ("010" is ten), within 1 to 10^9.
std::optional<long> ReadBound(const std::string& text) {
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > kLargestBound) {
        return std::nullopt;
    }
    return value;
}

std::optional<gradijent::StoredTask> LoadStoredTask(const SolveArgs& args) {
    StorageResult result;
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
    if (!result.done) {
        // The messages of a file that exists but cannot be read name it already.
        std::cerr << gradijent::VisibleText(result.Text());
        if (result.fileName.empty()) {
            std::cerr << " (" << gradijent::VisibleText(what) << ")";
        }
        std::cerr << '\n';
        return std::nullopt;
    }
    return result.task;
}

// Standard output that could not be written (a full disk, a closed descriptor) is an
// error, not a success.
int CheckedExit(int status) {
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "Izlaz nije moguce ispisati.\n";
        return status == 0 ? kUsageError : status;
    }
    return status;
}

std::string WriteError(const std::string& fileName) {
    return gradijent::StorageMessageText(StorageMessage::CannotWrite, fileName);
}

int RunSolve(const SolveArgs& args) {
    const auto maxIterations = ReadBound(args.maxIterations);
    const auto maxTerms = ReadBound(args.maxTerms);
    if (!maxIterations || !maxTerms) {
        std::cerr << (maxIterations ? "--max-terms" : "--max-iterations")
                  << ": ocekuje se cijeli broj od 1 do 1000000000.\n";
        return kUsageError;
    }
    // The table of iterations never replaces a stored task or the index.
    if (args.historyFile && gradijent::IsStorageFile(*args.historyFile)) {
        gradijent::cli::WriteMessageLines(
            gradijent::StorageMessageText(StorageMessage::HistoryOnStorage,
                                          gradijent::VisibleText(*args.historyFile)),
            std::cerr);
        return kUsageError;
    }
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
    options.maxIterations = *maxIterations;
    options.maxTerms = *maxTerms;
    options.engine = args.engine == "literal" ? gradijent::SolveEngineKind::Literal
                                              : gradijent::SolveEngineKind::Fast;
    options.cancelRequested = [](long) { return gradijent::InterruptRequested(); };
    // The history is always recorded: the explanation of the ending reads where the run
    // stood.
    // A long solve shows where it is, on a terminal only: a pipe or a file gets
    // nothing but the report.
    gradijent::ProgressLine progress(stderr, !args.quiet && gradijent::StderrIsTerminal());
    options.progress = [&progress](long iteration, long terms, float change) {
        progress.Update(iteration, terms, change);
    };
    gradijent::InstallInterruptHandler();
    const gradijent::SolveOutcome outcome = gradijent::IzracunajClick(window, options);
    progress.Erase();
    const gradijent::IterationHistory& history = window.history;
    const gradijent::EndingReport ending =
        gradijent::ReportEnding(outcome, window, history, *maxIterations, *maxTerms);
    // The report first: a table that cannot be written must not cost the run's result.
    if (args.json) {
        nlohmann::ordered_json report = gradijent::JsonReport(window, ending);
        if (args.trace) {
            const auto [first, last] = gradijent::ClampedRange(history, *args.trace);
            report["trace"] = gradijent::TraceJson(history, first, last);
        }
        std::cout << gradijent::VisibleJson(gradijent::JsonReportText(report)) << '\n';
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
    int status = gradijent::ExitStatusOf(outcome);
    if (args.historyFile) {
        std::ostringstream csv;
        gradijent::WriteHistoryCsv(history, csv);
        if (!gradijent::WriteFileAtomically(*args.historyFile, csv.str())) {
            std::cerr << gradijent::VisibleText(WriteError(*args.historyFile)) << '\n';
            status = kUsageError;
        }
    }
    return CheckedExit(status);
}

int RunList() {
    const gradijent::TaskList list = gradijent::ReadTaskList();
    const int status = gradijent::cli::ListExit(list, std::cerr);
    for (const std::string& name : list.names) {
        std::cout << gradijent::VisibleText(name) << '\n';
    }
    return CheckedExit(status);
}

int RunShow(const std::string& name) {
    SolveArgs args;
    args.taskName = name;
    const auto task = LoadStoredTask(args);
    if (!task) {
        return kUsageError;
    }
    using gradijent::VisibleText;
    std::cout << "brojzad: " << VisibleText(name) << '\n';
    std::cout << "fccilja: " << VisibleText(task->objective) << '\n';
    std::cout << "ogranicenja:" << '\n';
    for (const std::string& line : task->constraintLines) {
        std::cout << "  " << VisibleText(line) << '\n';
    }
    std::cout << "poctacx: " << VisibleText(task->startX) << '\n';
    std::cout << "poctacy: " << VisibleText(task->startY) << '\n';
    std::cout << "tacnost: " << VisibleText(task->accuracy) << '\n';
    std::cout << "konstanta: " << VisibleText(task->constant) << '\n';
    return CheckedExit(0);
}

int StorageExit(const StorageResult& result) {
    return gradijent::cli::StorageExit(result, std::cerr);
}

// The memo's lines as the dialogs take them: every given constraint, cut at line breaks.
std::vector<std::string> ConstraintLines(const FieldArgs& fields) {
    return gradijent::SplitLines(gradijent::JoinLines(fields.constraints));
}

void ApplyGivenFields(const FieldArgs& fields, gradijent::StoredTask& task) {
    const std::pair<const std::optional<std::string>*, std::string*> texts[] = {
        {&fields.objective, &task.objective}, {&fields.x0, &task.startX},
        {&fields.y0, &task.startY},           {&fields.accuracy, &task.accuracy},
        {&fields.constant, &task.constant},
    };
    for (const auto& [given, stored] : texts) {
        if (*given) {
            *stored = **given;
        }
    }
    if (fields.constraintsGiven) {
        task.constraintLines = ConstraintLines(fields);
    }
}

int RunSave(const std::string& name, const FieldArgs& fields) {
    gradijent::StoredTask task;
    task.name = name;
    ApplyGivenFields(fields, task);
    return StorageExit(gradijent::SaveNewTask(task));
}

int RunChange(const std::string& name, const FieldArgs& fields) {
    // Read, changed and written under one hold of the lock: a change at the same time
    // keeps its own fields.
    return gradijent::cli::ChangeExit(
        gradijent::ChangeStoredTask(
            name, [&fields](gradijent::StoredTask& task) { ApplyGivenFields(fields, task); }),
        std::cerr);
}

int RunDelete(const std::string& name) {
    return StorageExit(gradijent::DeleteChosenTask(!name.empty(), name));
}

std::vector<CLI::Option*> AddFieldOptions(CLI::App& command, FieldArgs& fields) {
    return {
        command.add_option("--objective", fields.objective, "funkcija cilja F"),
        command.add_option("--constraint", fields.constraints, "jedno ogranicenje (do 4)"),
        command.add_option("--x0", fields.x0, "pocetna tacka X0"),
        command.add_option("--y0", fields.y0, "pocetna tacka Y0"),
        command.add_option("--accuracy", fields.accuracy, "tacnost"),
        command.add_option("--constant", fields.constant, "konstanta kazne"),
    };
}

// A command on one stored task, named by its one required argument.
CLI::App* AddNamedTaskCommand(CLI::App& app, const std::string& command,
                              const std::string& description, std::string& name) {
    CLI::App* added = app.add_subcommand(command, description);
    added->add_option("NAME", name, "ime zadatka")->required();
    return added;
}

// "--name=" gives the empty value, which CLI11 would otherwise take from the next
// argument: it is passed on as "--name" followed by an empty argument.
std::vector<std::string> SplitEmptyValues(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.size() > 3 && arg.starts_with("--") && arg.back() == '=' &&
            arg.find('=') == arg.size() - 1) {
            args.push_back(arg.substr(0, arg.size() - 1));
            args.emplace_back();
        } else {
            args.push_back(arg);
        }
    }
    return args;
}

int Run(int argc, char** argv) {
    CLI::App app{"Gradijent: gradijentna metoda sa ogranicenjima, bez prozora."};
    gradijent::cli::UseBosnianTexts(app);
    app.require_subcommand(1);

    SolveArgs args;
    CLI::App* solve = app.add_subcommand("solve", "Izracunaj zadatak (kao \"&Izracunaj\").");
    const std::vector<CLI::Option*> solveFields = AddFieldOptions(*solve, args.fields);
    auto* task = solve->add_option("--task", args.taskName, "snimljeni zadatak po imenu");
    auto* file = solve->add_option("--file", args.taskFile, "snimljeni zadatak iz fajla");
    task->excludes(file);
    for (CLI::Option* field : solveFields) {
        field->excludes(task)->excludes(file);
    }
    auto* min = solve->add_flag("--min", args.minimize, "trazi minimum");
    bool maximize = false;
    solve->add_flag("--max", maximize, "trazi maksimum (podrazumijevano)")->excludes(min);
    solve->add_option("--max-iterations", args.maxIterations,
                      "najveci broj iteracija (1 do 1000000000)");
    solve->add_option("--max-terms", args.maxTerms,
                      "najveci broj clanova funkcije cilja (1 do 1000000000)");
    solve->add_flag("--json", args.json, "izvjestaj kao JSON");
    solve->add_option("--history", args.historyFile, "tabela svih iteracija u CSV fajl");
    solve
        ->add_option("--engine", args.engine, "nacin racunanja: fast (podrazumijevano) ili literal")
        ->check(CLI::IsMember({"literal", "fast"}))
        ->type_name("TEKST"); // the choices follow it; a label cannot reach this one
    solve->add_flag("--quiet", args.quiet, "bez reda o napretku na terminalu");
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
    AddNamedTaskCommand(app, "show", "Polja snimljenog zadatka.", showName);

    std::string saveName;
    FieldArgs saveFields;
    CLI::App* save =
        AddNamedTaskCommand(app, "save", "Snimi zadatak pod imenom (kao \"&Snimi...\").", saveName);
    AddFieldOptions(*save, saveFields);

    std::string changeName;
    FieldArgs changeFields;
    CLI::App* change =
        AddNamedTaskCommand(app, "change", "Promijeni data polja snimljenog zadatka.", changeName);
    AddFieldOptions(*change, changeFields);

    std::string deleteName;
    CLI::App* remove = AddNamedTaskCommand(app, "delete", "Obrisi snimljeni zadatak.", deleteName);

    gradijent::cli::NameSubcommandGroup(app);

    const std::vector<std::string> given = SplitEmptyValues(argc, argv);
    std::vector<std::string> reversed(given.rbegin(), given.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::Success& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& e) {
        std::cerr << gradijent::cli::ArgumentErrorText(e) << "\nZa pomoc: gradijent-cli --help\n";
        return kUsageError;
    }
    saveFields.constraintsGiven = save->count("--constraint") > 0;
    changeFields.constraintsGiven = change->count("--constraint") > 0;
    if (*solve) {
        return RunSolve(args);
    }
    if (*list) {
        return RunList();
    }
    if (*save) {
        return RunSave(saveName, saveFields);
    }
    if (*change) {
        return RunChange(changeName, changeFields);
    }
    if (*remove) {
        return RunDelete(deleteName);
    }
    return RunShow(showName);
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << gradijent::kOutOfMemoryText << '\n';
        return kFault;
    }
}
