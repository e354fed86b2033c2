// gradijent-cli list: the names of the stored tasks of the current directory.

#include "cli/commands.hpp"
#include "cli/exit_status.hpp"
#include "cli/task_options.hpp"
#include "cli/terminal_text.hpp"
#include "storage/task_index.hpp"

#include <iostream>
#include <memory>

namespace gradijent::cli {

namespace {

int RunList(const std::string& directory) {
    if (!DirectoryUsable(directory)) {
        return kExitUsage;
    }
    const TaskList list = ReadTaskList(directory);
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
    auto directory = std::make_shared<std::string>();
    CLI::App* list = app.add_subcommand("list", "Imena snimljenih zadataka.");
    AddDirOption(*list, *directory);
    list->callback([directory, &status] { status = RunList(*directory); });
}

} // namespace gradijent::cli
