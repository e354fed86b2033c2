// gradijent-cli: the solve command and the stored tasks without a window. Each subcommand
// is set up in a file of its own; this file only parses and dispatches.

#include "cli/commands.hpp"
#include "cli/exit_status.hpp"
#include "cli/usage_texts.hpp"
#include "gradijent_version.hpp"
#include "solver/solver_messages.hpp"

#include <CLI/CLI.hpp>

#include <iostream>
#include <new>
#include <string>
#include <vector>

namespace {

using namespace gradijent::cli;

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
    UseBosnianTexts(app);
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("gradijent-cli ") + gradijent::kVersionText,
                         "prikazi verziju programa i zavrsi");

    int status = kExitDone;
    AddSolveCommand(app, status);
    AddListCommand(app, status);
    AddShowCommand(app, status);
    AddSaveCommand(app, status);
    AddChangeCommand(app, status);
    AddDeleteCommand(app, status);
    AddCheckCommand(app, status);
    AddPracticeCommand(app, status);
    AddStudyCommand(app, status);
#ifdef GRADIJENT_EXERCISES
    AddExercisesCommand(app, status);
#endif
    AddGradeCommand(app, status);
    NameSubcommandGroup(app);

    const std::vector<std::string> given = SplitEmptyValues(argc, argv);
    std::vector<std::string> reversed(given.rbegin(), given.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::Success& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& e) {
        std::cerr << ArgumentErrorText(e) << "\nZa pomoc: gradijent-cli --help\n";
        return kExitUsage;
    }
    return status;
}

} // namespace

// Any other exception is a defect: std::terminate names it and aborts, as a test must see.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << gradijent::SolverMessageText(gradijent::SolverMessage::OutOfMemory) << '\n';
        return kExitFault;
    }
}
