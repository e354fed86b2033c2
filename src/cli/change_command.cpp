// gradijent-cli change NAME: only the given fields of a stored task change.

#include "cli/commands.hpp"
#include "cli/exit_status.hpp"
#include "cli/task_options.hpp"
#include "storage/task_commands.hpp"

#include <memory>

namespace gradijent::cli {

namespace {

int RunChange(const std::string& name, const FieldArgs& fields) {
    // Read, changed and written under one hold of the lock: a change at the same time
    // keeps its own fields.
    const StorageResult result =
        ChangeStoredTask(name, [&fields](StoredTask& task) { ApplyGivenFields(fields, task); });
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
    CLI::App* change =
        AddNamedTaskCommand(app, "change", "Promijeni data polja snimljenog zadatka.", *name);
    AddFieldOptions(*change, *fields);
    change->callback([change, name, fields, &status] {
        fields->constraintsGiven = change->count("--constraint") > 0;
        status = RunChange(*name, *fields);
    });
}

} // namespace gradijent::cli
