/*
 * Binds command-line options to variables of the caller and turns the parsed values into tasks and
 * bounds. The Add functions run before the parse and keep references to those variables, so the
 * variables must outlive it; the other functions work on the parsed values. ChosenTask builds a
 * task straight from typed fields, or goes through LoadStoredTask and then settles max or min.
 * Loading refusals go to standard error at once, while ReadBound stays silent and leaves the
 * message to ReportBadBound.
 */
#include "cli/task_options.hpp"

#include "cli/terminal_text.hpp"
#include "storage/task_commands.hpp"
#include "storage/task_file.hpp"
#include "storage/text_file.hpp"

#include <filesystem>
#include <iostream>
#include <system_error>
#include <utility>

namespace gradijent::cli {

namespace {

// The bounds a script may give: decimal, from 1 to 10^9.
constexpr long kLargestBound = 1000000000L;

// The memo's lines as the dialogs take them: every given constraint, cut at line breaks.
std::vector<std::string> ConstraintLines(const FieldArgs& fields) {
    // Joining first lets one argument that itself holds a line break count as several constraints.
    return SplitLines(JoinLines(fields.constraints));
}

} // namespace

// --constant has to stay last in this list: AddTaskSourceOptions drops the back element for
// commands without a constant.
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

CLI::App* AddNamedTaskCommand(CLI::App& app, const std::string& command,
                              const std::string& description, std::string& name,
                              std::string& directory) {
    // The app owns the subcommand; the returned pointer is for adding further options and must not
    // be deleted.
    CLI::App* added = app.add_subcommand(command, description);
    added->add_option("NAME", name, "ime zadatka")->required();
    AddDirOption(*added, directory);
    return added;
}

CLI::Option* AddDirOption(CLI::App& command, std::string& directory) {
    return command.add_option("--dir", directory,
                              "folder sa snimljenim zadacima (imenaZad.txt); podrazumijevano "
                              "tekuci folder");
}

bool DirectoryUsable(const std::string& directory) {
    // With an error_code the test does not throw: a path that cannot be examined counts as no
    // folder. An empty path stands for the current folder and is accepted unexamined.
    std::error_code error;
    if (directory.empty() || std::filesystem::is_directory(directory, error)) {
        return true;
    }
    std::cerr << "Folder " << VisibleText(directory) << " ne postoji.\n";
    return false;
}

// A field left out and a field given as empty text both end up empty here. The values follow the
// member order of Task, so the two must change together.
Task TaskOfOptions(const FieldArgs& fields, bool maximize) {
    return {fields.objective.value_or(""),
            fields.constraints,
            fields.x0.value_or(""),
            fields.y0.value_or(""),
            fields.accuracy.value_or(""),
            fields.constant.value_or(""),
            maximize};
}

void ApplyGivenFields(const FieldArgs& fields, StoredTask& task) {
    // Pairs each optional with the text it may overwrite, as pointers, so that the loop writes
    // into the task itself.
    const std::pair<const std::optional<std::string>*, std::string*> texts[] = {
        {&fields.objective, &task.task.objective},
        {&fields.x0, &task.task.x0},
        {&fields.y0, &task.task.y0},
        {&fields.accuracy, &task.task.accuracy},
        {&fields.constant, &task.task.constant},
    };
    for (const auto& [given, stored] : texts) {
        // Tests presence, not content: an x0 given as empty text clears the stored one, an absent
        // x0 leaves it.
        if (*given) {
            *stored = **given;
        }
    }
    if (fields.constraintsGiven) {
        task.task.constraints = ConstraintLines(fields);
    }
}

void AddSenseFlags(CLI::App& command, bool& minimize, bool& maximize, const std::string& minHelp,
                   const std::string& maxHelp) {
    auto* min = command.add_flag("--min", minimize, minHelp);
    command.add_flag("--max", maximize, maxHelp)->excludes(min);
}

void ApplyGivenSense(bool minimize, bool maximize, StoredTask& task) {
    // With both flags off the stored sense stays, even an unset one. With one on, maximize alone
    // tells which: --min arrives here as maximize false.
    if (minimize || maximize) {
        task.maximize = maximize;
    }
}

void AddTaskSourceOptions(CLI::App& command, TaskSource& source, bool withConstant) {
    std::vector<CLI::Option*> fields = AddFieldOptions(command, source.fields);
    // The app destroys the removed option, so its pointer must leave the list too; the loop below
    // would otherwise use a dead object.
    if (!withConstant) {
        command.remove_option(fields.back());
        fields.pop_back();
    }
    auto* task = command.add_option("--task", source.taskName, "snimljeni zadatak po imenu");
    auto* file = command.add_option("--file", source.taskFile, "snimljeni zadatak iz fajla");
    auto* dir = AddDirOption(command, source.directory);
    task->excludes(file);
    dir->excludes(file);
    // CLI11 applies an exclusion in both directions, so each pair is declared once. --task and
    // --dir stay combinable because a name is looked up in that folder.
    for (CLI::Option* field : fields) {
        field->excludes(task)->excludes(file)->excludes(dir);
    }
    AddSenseFlags(command, source.minimize, source.maximize, "trazi minimum",
                  "trazi maksimum (podrazumijevano, osim kad snimljeni zadatak ima smjer)");
}

std::optional<Task> ChosenTask(const TaskSource& source) {
    if (!source.taskName && !source.taskFile) {
        // With neither flag given, minimize is false and the typed fields are maximized.
        return TaskOfOptions(source.fields, !source.minimize);
    }
    const auto stored = LoadStoredTask(source.taskName, source.taskFile, source.directory);
    if (!stored) {
        return std::nullopt;
    }
    // A stored sense holds unless --max or --min overrides it.
    if (source.minimize || source.maximize) {
        return TaskOfStored(*stored, !source.minimize);
    }
    return TaskOfStoredSense(*stored, true);
}

void AddBoundOptions(CLI::App& command, std::string& maxIterations, std::string& maxTerms) {
    command.add_option("--max-iterations", maxIterations,
                       "najveci broj iteracija (1 do 1000000000)");
    command.add_option("--max-terms", maxTerms,
                       "najveci broj clanova funkcije cilja (1 do 1000000000)");
}

std::optional<long> ReadBound(const std::string& text) {
    // Ten characters are enough for 1000000000. An eleventh is refused even when it is a leading
    // zero, so 00000000010 gives none.
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // "25" goes from 2 to 2 * 10 + 5 = 25. A sign, space or decimal point has already ended
        // the reading above.
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > kLargestBound) {
        return std::nullopt;
    }
    return value;
}

void ReportBadBound(bool iterationsRead) {
    // True means the iterations bound was read, so the fault lies with the terms. A caller with
    // two bad bounds passes false, and just --max-iterations is named.
    std::cerr << (iterationsRead ? "--max-terms" : "--max-iterations")
              << ": ocekuje se cijeli broj od 1 do 1000000000.\n";
}

std::optional<StoredTask> LoadStoredTask(const std::optional<std::string>& name,
                                         const std::optional<std::string>& file,
                                         const std::string& directory) {
    if (!DirectoryUsable(directory)) {
        return std::nullopt;
    }
    StorageResult result;
    std::string what;
    // A name wins when both sources are given. It is checked before ReadTaskFile combines it with
    // the directory.
    if (name) {
        if (!IsSafeTaskName(*name)) {
            std::cerr << kMessageUnsafeName << '\n';
            return std::nullopt;
        }
        result = ReadTaskFile(*name, directory);
        what = "zadatak " + *name;
    } else {
        result = ReadTaskFileAt(file.value_or(""));
        what = "fajl " + file.value_or("");
    }
    if (!result.done) {
        // The messages of a file that exists but cannot be read name it already.
        std::cerr << VisibleText(result.Text());
        // With no fileName in the result, the message lacks its source, so it is added in
        // brackets: a task A gives "(zadatak A)".
        if (result.fileName.empty()) {
            std::cerr << " (" << VisibleText(what) << ")";
        }
        std::cerr << '\n';
        return std::nullopt;
    }
    return result.task;
}

} // namespace gradijent::cli
