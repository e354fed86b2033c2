// gradijent-cli delete NAME: a stored task and its entry in the index go.

#include "cli/commands.hpp"
#include "cli/exit_status.hpp"
#include "cli/task_options.hpp"
#include "storage/task_commands.hpp"

#include <memory>

namespace gradijent::cli {

void AddDeleteCommand(CLI::App& app, int& status) {
    auto name = std::make_shared<std::string>();
    auto directory = std::make_shared<std::string>();
    CLI::App* remove =
        AddNamedTaskCommand(app, "delete", "Obrisi snimljeni zadatak.", *name, *directory);
    remove->callback([name, directory, &status] {
        status = DirectoryUsable(*directory)
                     ? StorageExit(DeleteChosenTask(!name->empty(), *name, *directory))
                     : kExitUsage;
    });
}

} // namespace gradijent::cli
