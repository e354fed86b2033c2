#pragma once

#include "solver/task.hpp"
#include "storage/stored_task.hpp"

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

namespace gradijent::cli {

// The task fields of solve, save and change; a field not given is empty for solve and
// save, and stays as stored for change.
struct FieldArgs {
    std::optional<std::string> objective, x0, y0, accuracy, constant;
    std::vector<std::string> constraints;
    bool constraintsGiven = false;
};

// --objective, --constraint, --x0, --y0, --accuracy and --constant.
std::vector<CLI::Option*> AddFieldOptions(CLI::App& command, FieldArgs& fields);

// A command on one stored task, named by its one required argument, in the folder of
// --dir (AddDirOption).
CLI::App* AddNamedTaskCommand(CLI::App& app, const std::string& command,
                              const std::string& description, std::string& name,
                              std::string& directory);

// --dir DIR: the folder whose imenaZad.txt and task files the command reads and writes;
// the current one when not given.
CLI::Option* AddDirOption(CLI::App& command, std::string& directory);

// False, with the complaint on standard error, when --dir names no folder.
bool DirectoryUsable(const std::string& directory);

// The task of the given field options; a field not given is empty, as an empty window
// field.
Task TaskOfOptions(const FieldArgs& fields, bool maximize);

// Where solve, check and study take their task from: the field options, a stored task
// by name (--task) or a task file (--file), and max or min.
struct TaskSource {
    FieldArgs fields;
    std::optional<std::string> taskName, taskFile;
    std::string directory; // --dir, for --task
    bool minimize = false;
    bool maximize = false; // the default for typed fields; over a stored sense it counts
};

// --min and --max, each excluding the other.
void AddSenseFlags(CLI::App& command, bool& minimize, bool& maximize, const std::string& minHelp,
                   const std::string& maxHelp);

// The sense of --min or --max onto a stored task; neither keeps the task's own.
void ApplyGivenSense(bool minimize, bool maximize, StoredTask& task);

// The field options (without --constant when the command takes its constants
// elsewhere), --task and --file, each excluding the others, --dir (not with --file or the
// fields), then --min and --max.
void AddTaskSourceOptions(CLI::App& command, TaskSource& source, bool withConstant = true);

// The task of the source: the fields' with the chosen max or min, or the stored one with
// --max or --min when given, else with its stored sense, else max.
// None when a stored task cannot be read; the refusal went to standard error.
std::optional<Task> ChosenTask(const TaskSource& source);

// The given fields written over a stored task, as the change dialog writes its fields.
void ApplyGivenFields(const FieldArgs& fields, StoredTask& task);

// A stored task by its name (in the directory) or from a file; the refusal goes to
// standard error.
std::optional<StoredTask> LoadStoredTask(const std::optional<std::string>& name,
                                         const std::optional<std::string>& file,
                                         const std::string& directory = {});

// --max-iterations and --max-terms, as texts for ReadBound.
void AddBoundOptions(CLI::App& command, std::string& maxIterations, std::string& maxTerms);

// A bound a script may give: decimal digits only ("010" is ten), within 1 to 10^9.
std::optional<long> ReadBound(const std::string& text);

// The complaint about the first bound that ReadBound refused.
void ReportBadBound(bool iterationsRead);

} // namespace gradijent::cli
