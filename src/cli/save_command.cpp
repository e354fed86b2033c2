// gradijent-cli save NAME: a new stored task, as "&Snimi..." stores it.

#include "cli/commands.hpp"
#include "cli/exit_status.hpp"
#include "cli/task_options.hpp"
#include "storage/task_commands.hpp"

#include <memory>
#include <utility>

namespace gradijent::cli {

void AddSaveCommand(CLI::App& app, int& status) {
    auto name = std::make_shared<std::string>();
    auto fields = std::make_shared<FieldArgs>();
    auto sense = std::make_shared<std::pair<bool, bool>>(false, false);
    auto directory = std::make_shared<std::string>();
    CLI::App* save = AddNamedTaskCommand(
        app, "save", "Snimi zadatak pod imenom (kao \"&Snimi...\").", *name, *directory);
    AddFieldOptions(*save, *fields);
    AddSenseFlags(*save, sense->first, sense->second, "snimi smjer min", "snimi smjer max");
    save->callback([save, name, fields, sense, directory, &status] {
        if (!DirectoryUsable(*directory)) {
            status = kExitUsage;
            return;
        }
        fields->constraintsGiven = save->count("--constraint") > 0;
        StoredTask task;
        task.name = *name;
        ApplyGivenFields(*fields, task);
        // Without --max or --min the file holds no sense, as the files written before it
        // could: solve then takes max unless told otherwise.
        ApplyGivenSense(sense->first, sense->second, task);
        status = StorageExit(SaveNewTask(task, *directory));
    });
}

} // namespace gradijent::cli
