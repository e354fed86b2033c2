#pragma once

#include "analysis/check/working_sheet.hpp"
#include "solver/task.hpp"

#include <QString>

#include <optional>

namespace gradijent {

// The numbers a student typed into "Provjeri moj rad", kept per task between sessions:
// one working file (the CSV the window saves) per task in a folder, named by a digest
// of the task's whole text (objective, constraints, start, accuracy, constant, sense),
// so a task changed in any field starts a table of its own.
class CheckStore {
  public:
    // The folder of the user's data for the application, "provjere" in it.
    static QString DefaultFolder();

    explicit CheckStore(QString folder) : folder_(std::move(folder)) {}

    // The table kept for the task; none when nothing is kept or the file is unreadable.
    std::optional<WorkingSheet> Load(const Task& task) const;
    // Keeps the table for the task, whole and atomically; an empty table removes what was
    // kept. False when it cannot be written.
    bool Save(const Task& task, const WorkingSheet& sheet) const;
    // The file that holds the task's table.
    QString FileOf(const Task& task) const;

  private:
    QString folder_;
};

} // namespace gradijent
