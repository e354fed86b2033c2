/*
 * Supplies random gradijent-cli commands for a race on stored tasks and judges what the race left
 * behind. RandomCommand builds a command, Args turns it into arguments for StartCli, and OutcomeOf
 * classifies the status the caller got by waiting. The caller fills in start, end and outcome, on
 * which the later checks depend. CheckStoredFiles compares the files with one another, while
 * CheckCommandsVisible compares their contents with the log; both read the directory as it stands,
 * so the commands must have ended by then.
 */
#include "storage_races.hpp"

#include "storage/pending_change.hpp"
#include "storage/task_file.hpp"
#include "storage/task_index.hpp"
#include "storage/text_file.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>

namespace gradijent::test {

const std::vector<std::string> kFieldOptions = {"--objective", "--constraint", "--x0",
                                                "--y0",        "--accuracy",   "--constant"};

std::vector<std::string> RaceCommand::Args() const {
    switch (op) {
    case Op::Save: {
        std::vector<std::string> args = {"save", name};
        // One value goes to every field, so a save of v7 passes v7 six times, and any field can
        // later be traced to its command.
        for (const std::string& option : kFieldOptions) {
            args.push_back(option);
            args.push_back(value);
        }
        return args;
    }
    case Op::Change:
        return {"change", name, field, value};
    case Op::Delete:
        break;
    }
    return {"delete", name};
}

// False for a delete, whatever the option; the checks treat deletes separately.
bool RaceCommand::Writes(const std::string& option) const {
    return op == Op::Save || (op == Op::Change && field == option);
}

std::string RaceCommand::Describe() const {
    std::string text;
    for (const std::string& arg : Args()) {
        text += arg + " ";
    }
    // Indexed by the number of the enumerator, so the texts must keep the order of Outcome.
    const char* outcomes[] = {"succeeded", "refused", "killed"};
    return text + "(" + outcomes[static_cast<int>(outcome)] + ")";
}

// Needs at least one name, as size() - 1 would wrap on an empty list. The draw runs from 0 to 99:
// with the default mix, 0 to 24 saves, 25 to 84 changes one field, and 85 to 99 deletes.
RaceCommand RandomCommand(std::mt19937& random, const std::vector<std::string>& names, int id,
                          CommandMix mix) {
    RaceCommand command;
    command.name = names[std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(random)];
    command.value = std::string("v").append(std::to_string(id));
    const int kind = std::uniform_int_distribution<int>(0, 99)(random);
    if (kind < mix.savePercent) {
        command.op = RaceCommand::Op::Save;
    } else if (kind < mix.savePercent + mix.changePercent) {
        command.op = RaceCommand::Op::Change;
        command.field = kFieldOptions[std::uniform_int_distribution<std::size_t>(
            0, kFieldOptions.size() - 1)(random)];
    } else {
        command.op = RaceCommand::Op::Delete;
    }
    return command;
}

pid_t StartCli(const std::vector<std::string>& args, const std::filesystem::path& directory) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, 0);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        if (::chdir(directory.c_str()) != 0) {
            ::_exit(127);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(GRADIJENT_CLI_PATH));
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(GRADIJENT_CLI_PATH, argv.data());
        ::_exit(127);
    }
    return pid;
}

// Every nonzero exit counts as refused, including the 127 with which StartCli's child reports a
// failed chdir or execv.
RaceCommand::Outcome OutcomeOf(int waitStatus) {
    if (WIFSIGNALED(waitStatus)) {
        return RaceCommand::Outcome::Killed;
    }
    return WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0 ? RaceCommand::Outcome::Succeeded
                                                                 : RaceCommand::Outcome::Refused;
}

std::string CheckStoredFiles(const std::filesystem::path& directory,
                             const std::vector<std::string>& names) {
    const TextFileRead index = ReadTextFile(directory / kIndexFileName);
    // A missing index is accepted and treated as empty; any task file found below is then reported
    // as unlisted.
    if (!index.lines && index.failure != ReadFailure::Missing) {
        return "the index cannot be read";
    }
    const std::vector<std::string> lines = index.lines.value_or(std::vector<std::string>{});
    std::set<std::string> listed;
    for (const std::string& line : lines) {
        const std::string name = TaskNameOfIndexLine(line);
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            return "the index holds the line \"" + line + "\"";
        }
        if (!listed.insert(line).second) {
            return line + " is listed twice";
        }
        const StorageResult read = ReadTaskFile(name, directory);
        if (!read.done) {
            return line + " is listed, but reading it gives \"" + read.Text() + "\"";
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string file = entry.path().filename().string();
        if (file == kPendingFileName) {
            return "a change is left half done";
        }
        // Index lines are compared with whole file names here. A file whose name yields no task
        // name, such as the index itself, is passed over.
        if (!TaskNameOfIndexLine(file).empty() && listed.count(file) == 0) {
            return file + " is not listed";
        }
    }
    return {};
}

namespace {

// The stored value of a field, as the option names it.
std::string FieldValue(const StoredTask& stored, const std::string& option) {
    const Task& task = stored.task;
    if (option == "--objective") {
        return task.objective;
    }
    if (option == "--constraint") {
        // Several constraints are joined into one text, so a field left with lines from two
        // commands, say v3 and v8, becomes v3|v8 and matches neither value.
        std::string joined;
        for (const std::string& line : task.constraints) {
            if (!joined.empty()) {
                joined += '|';
            }
            joined += line;
        }
        return joined;
    }
    if (option == "--x0") {
        return task.x0;
    }
    if (option == "--y0") {
        return task.y0;
    }
    return option == "--accuracy" ? task.accuracy : task.constant;
}

// A command that may have acted on the same name after the command began.
bool AnyLater(const std::vector<RaceCommand>& log, const RaceCommand& first,
              bool (*undoes)(const RaceCommand&, const std::string&), const std::string& option) {
    // The times only bound the real run, so overlapping commands count as possibly later. If first
    // ran from 10 to 20, another seen from 5 to 12 counts, but one seen from 2 to 8 does not.
    // Identity is compared by address, so first must be an element of log itself, not a copy.
    return std::any_of(log.begin(), log.end(), [&](const RaceCommand& other) {
        return &other != &first && other.name == first.name && other.MayHaveActed() &&
               other.end > first.start && undoes(other, option);
    });
}

} // namespace

std::string CheckCommandsVisible(const std::filesystem::path& directory,
                                 const std::vector<RaceCommand>& log) {
    // Each name is read once, so both passes below judge the same snapshot. An empty optional
    // means that the task could not be read, which the checks take as gone.
    std::map<std::string, std::optional<StoredTask>> stored;
    for (const RaceCommand& command : log) {
        if (stored.count(command.name) == 0) {
            const StorageResult read = ReadTaskFile(command.name, directory);
            stored[command.name] = read.done ? std::optional<StoredTask>(read.task) : std::nullopt;
        }
    }
    // Only a save excuses a task that is present after a successful delete; a later change does
    // not.
    const auto savesAgain = [](const RaceCommand& other, const std::string&) {
        return other.op == RaceCommand::Op::Save;
    };
    const auto overwrites = [](const RaceCommand& other, const std::string& option) {
        return other.op == RaceCommand::Op::Delete || other.Writes(option);
    };
    for (const RaceCommand& command : log) {
        // Refused and killed commands promise no visible result. A killed one still matters as a
        // possible undoer in AnyLater and as a possible source of values in the second pass.
        if (command.outcome != RaceCommand::Outcome::Succeeded) {
            continue;
        }
        const std::optional<StoredTask>& task = stored[command.name];
        if (command.op == RaceCommand::Op::Delete) {
            if (task && !AnyLater(log, command, savesAgain, {})) {
                return command.Describe() + ", yet the task is there";
            }
            continue;
        }
        for (const std::string& option : kFieldOptions) {
            // Judged field by field: after a save of v3 and a later change of --x0 to v9, --x0 is
            // skipped for the save, but its other five fields must still hold v3.
            if (!command.Writes(option) || AnyLater(log, command, overwrites, option)) {
                continue;
            }
            if (!task) {
                return command.Describe() + ", yet the task is gone";
            }
            if (FieldValue(*task, option) != command.value) {
                return command.Describe() + ", yet " + option + " is \"" +
                       FieldValue(*task, option) + "\"";
            }
        }
    }
    // The second pass goes the other way, from stored values back to commands. It catches a value
    // that a refused command wrote, or one that ended up in a field its command did not give.
    for (const auto& entry : stored) {
        const std::string& name = entry.first;
        const std::optional<StoredTask>& task = entry.second;
        for (const std::string& option : kFieldOptions) {
            // A task that is gone has no values to explain and passes. This also guards the
            // dereferences: written can be false only when the task exists.
            const bool written =
                !task || std::any_of(log.begin(), log.end(), [&](const RaceCommand& command) {
                    return command.name == name && command.MayHaveActed() &&
                           command.Writes(option) && command.value == FieldValue(*task, option);
                });
            if (!written) {
                return "task " + name + " holds " + option + " \"" + FieldValue(*task, option) +
                       "\", which no command that may have acted wrote";
            }
        }
    }
    return {};
}

} // namespace gradijent::test
