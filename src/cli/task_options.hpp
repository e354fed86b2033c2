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

// A command on one stored task, named by its one required argument.
CLI::App* AddNamedTaskCommand(CLI::App& app, const std::string& command,
                              const std::string& description, std::string& name);

// The task of the given field options; a field not given is empty, as an empty window
// field.
Task TaskOfOptions(const FieldArgs& fields, bool maximize);

// Where solve, check and study take their task from: the field options, a stored task
// by name (--task) or a task file (--file), and max or min.
struct TaskSource {
    FieldArgs fields;
    std::optional<std::string> taskName, taskFile;
    bool minimize = false;
    bool maximize = false; // the default; the flag only excludes --min
};

// The field options (without --constant when the command takes its constants
// elsewhere), --task and --file, each excluding the others, then --min and --max.
void AddTaskSourceOptions(CLI::App& command, TaskSource& source, bool withConstant = true);

// The task of the source: the stored one with the chosen max or min, or the fields'.
// None when a stored task cannot be read; the refusal went to standard error.
std::optional<Task> ChosenTask(const TaskSource& source);

// The given fields written over a stored task, as the change dialog writes its fields.
void ApplyGivenFields(const FieldArgs& fields, StoredTask& task);

// A stored task by its name or from a file; the refusal goes to standard error.
std::optional<StoredTask> LoadStoredTask(const std::optional<std::string>& name,
                                         const std::optional<std::string>& file);

// --max-iterations and --max-terms, as texts for ReadBound.
void AddBoundOptions(CLI::App& command, std::string& maxIterations, std::string& maxTerms);

// A bound a script may give: decimal digits only ("010" is ten), within 1 to 10^9.
std::optional<long> ReadBound(const std::string& text);

// The complaint about the first bound that ReadBound refused.
void ReportBadBound(bool iterationsRead);

} // namespace gradijent::cli
