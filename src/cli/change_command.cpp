// gradijent-cli change NAME: only the given fields of a stored task change.

#include "cli/commands.hpp"
#include "cli/exit_status.hpp"
#include "cli/task_options.hpp"
#include "storage/task_commands.hpp"

#include <memory>
#include <utility>

namespace gradijent::cli {

namespace {

// minimize and maximize are --min and --max; neither keeps the stored sense (or none).
int RunChange(const std::string& name, const FieldArgs& fields, bool minimize, bool maximize,
              const std::string& directory) {
    if (!DirectoryUsable(directory)) {
        return kExitUsage;
    }
    // Read, changed and written under one hold of the lock: a change at the same time
    // keeps its own fields.
    const StorageResult result = ChangeStoredTask(
        name,
        [&fields, minimize, maximize](StoredTask& task) {
            ApplyGivenFields(fields, task);
            ApplyGivenSense(minimize, maximize, task);
        },
        directory);
    const int status = StorageExit(result);
    // A task that cannot be read is a file error, as for show.
    switch (result.message) {
    case StorageMessage::NoTaskChosen:
    case StorageMessage::ChosenTaskMissing:
    case StorageMessage::TaskBroken:
        return kExitUsage;
    default:
        return status;
    }
}

} // namespace

void AddChangeCommand(CLI::App& app, int& status) {
    auto name = std::make_shared<std::string>();
    auto fields = std::make_shared<FieldArgs>();
    auto sense = std::make_shared<std::pair<bool, bool>>(false, false);
    auto directory = std::make_shared<std::string>();
    CLI::App* change = AddNamedTaskCommand(
        app, "change", "Promijeni data polja snimljenog zadatka.", *name, *directory);
    AddFieldOptions(*change, *fields);
    AddSenseFlags(*change, sense->first, sense->second, "promijeni smjer u min",
                  "promijeni smjer u max");
    change->callback([change, name, fields, sense, directory, &status] {
        fields->constraintsGiven = change->count("--constraint") > 0;
        status = RunChange(*name, *fields, sense->first, sense->second, *directory);
    });
}

} // namespace gradijent::cli
