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
        WriteMessageLines(StorageMessageText(list.message), std::cerr);
    }
    for (const std::string& name : list.names) {
        std::cout << VisibleText(name) << '\n';
    }
    // Without an index there are no tasks; an index that cannot be read is an error.
    return CheckedExit(IsFileReadError(list.message) ? kExitUsage : kExitDone);
}

} // namespace

void AddListCommand(CLI::App& app, int& status) {
    CLI::App* list = app.add_subcommand("list", "Imena snimljenih zadataka.");
    list->callback([&status] { status = RunList(); });
}

} // namespace gradijent::cli
