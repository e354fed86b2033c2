// gradijent-cli save NAME: a new stored task, as "&Snimi..." stores it.

#include "cli/commands.hpp"
#include "cli/exit_status.hpp"
#include "cli/task_options.hpp"
#include "storage/task_commands.hpp"

#include <memory>

namespace gradijent::cli {

void AddSaveCommand(CLI::App& app, int& status) {
    auto name = std::make_shared<std::string>();
    auto fields = std::make_shared<FieldArgs>();
    CLI::App* save =
        AddNamedTaskCommand(app, "save", "Snimi zadatak pod imenom (kao \"&Snimi...\").", *name);
    AddFieldOptions(*save, *fields);
    save->callback([save, name, fields, &status] {
        fields->constraintsGiven = save->count("--constraint") > 0;
        StoredTask task;
        task.name = *name;
        ApplyGivenFields(*fields, task);
        status = StorageExit(SaveNewTask(task));
    });
}

} // namespace gradijent::cli
