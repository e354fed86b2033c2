// gradijent-cli list: the names of the stored tasks of the current directory.

#include "cli/commands.hpp"
#include "cli/exit_status.hpp"
#include "cli/terminal_text.hpp"
#include "storage/task_index.hpp"

#include <iostream>

namespace gradijent::cli {

namespace {

int RunList() {
    const TaskList list = ReadTaskList();
    if (list.message != StorageMessage::None) {
        std::cerr << StorageMessageText(list.message) << '\n';
    }
    for (const std::string& name : list.names) {
        std::cout << VisibleText(name) << '\n';
    }
    return CheckedExit(kExitDone);
}

} // namespace

void AddListCommand(CLI::App& app, int& status) {
    CLI::App* list = app.add_subcommand("list", "Imena snimljenih zadataka.");
    list->callback([&status] { status = RunList(); });
}

} // namespace gradijent::cli
