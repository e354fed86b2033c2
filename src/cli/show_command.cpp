// gradijent-cli show NAME: the fields of one stored task.

#include "cli/commands.hpp"
#include "cli/exit_status.hpp"
#include "cli/task_options.hpp"
#include "cli/terminal_text.hpp"

#include <iostream>
#include <memory>

namespace gradijent::cli {

namespace {

// The values are printed as the text the task holds, each through VisibleText. Constraints get an
// indented line each, so a task without them leaves just the label.
int RunShow(const std::string& name, const std::string& directory) {
    const auto stored = LoadStoredTask(name, std::nullopt, directory);
    if (!stored) {
        return kExitUsage;
    }
    const Task* task = &stored->task;
    std::cout << "brojzad: " << VisibleText(name) << '\n';
    std::cout << "fccilja: " << VisibleText(task->objective) << '\n';
    std::cout << "ogranicenja:" << '\n';
    for (const std::string& line : task->constraints) {
        std::cout << "  " << VisibleText(line) << '\n';
    }
    std::cout << "poctacx: " << VisibleText(task->x0) << '\n';
    std::cout << "poctacy: " << VisibleText(task->y0) << '\n';
    std::cout << "tacnost: " << VisibleText(task->accuracy) << '\n';
    std::cout << "konstanta: " << VisibleText(task->constant) << '\n';
    // A file written before files held the sense shows none.
    if (stored->maximize) {
        // The optional tells whether a sense is stored and the bool inside it which one: a stored
        // false prints "min", while no value prints no line.
        std::cout << "smjer: " << (*stored->maximize ? "max" : "min") << '\n';
    }
    return CheckedExit(kExitDone);
}

} // namespace

void AddShowCommand(CLI::App& app, int& status) {
    // Parsing fills these strings after this function has returned, and the callback reads them
    // then; its shared copies keep them alive. status is held by reference, so the caller's
    // variable must outlive the parsing.
    auto name = std::make_shared<std::string>();
    auto directory = std::make_shared<std::string>();
    CLI::App* show =
        AddNamedTaskCommand(app, "show", "Polja snimljenog zadatka.", *name, *directory);
    show->callback([name, directory, &status] { status = RunShow(*name, *directory); });
}

} // namespace gradijent::cli
