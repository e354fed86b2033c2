#pragma once

#include <CLI/CLI.hpp>

namespace gradijent::cli {

// Each subcommand of gradijent-cli is set up in a file of its own; its callback runs the
// command and leaves the exit status in `status`.
void AddSolveCommand(CLI::App& app, int& status);
void AddListCommand(CLI::App& app, int& status);
void AddShowCommand(CLI::App& app, int& status);
void AddSaveCommand(CLI::App& app, int& status);
void AddChangeCommand(CLI::App& app, int& status);
void AddDeleteCommand(CLI::App& app, int& status);
void AddCheckCommand(CLI::App& app, int& status);
void AddPracticeCommand(CLI::App& app, int& status);
void AddStudyCommand(CLI::App& app, int& status);
void AddExercisesCommand(CLI::App& app, int& status);
void AddGradeCommand(CLI::App& app, int& status);

} // namespace gradijent::cli
