// gradijent-cli change NAME: only the given fields of a stored task change.

#include "cli/commands.hpp"
#include "cli/exit_status.hpp"
#include "cli/task_options.hpp"
#include "storage/task_commands.hpp"

#include <memory>

namespace gradijent::cli {

namespace {

int RunChange(const std::string& name, const FieldArgs& fields) {
    StorageResult stored = LoadChosenTask(name);
    if (!stored.done) {
        if (stored.message == StorageMessage::None) {
            stored.message = StorageMessage::NoTaskChosen;
        }
        StorageExit(stored);
        return kExitUsage;
    }
    ApplyGivenFields(fields, stored.task);
    return StorageExit(ChangeChosenTask(name, stored.task));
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
