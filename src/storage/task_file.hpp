#pragma once

#include "storage/stored_task.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace gradijent {

// Writes TaskFileName(untrimmed name) in the current directory: the name line and every
// value trimmed, every constraint line trimmed, empty ones kept. Throws StorageError
// when the file cannot be written or the name is not IsSafeTaskName.
void WriteNewTaskFile(const StoredTask& task);

// Writes TaskFileName(name) for the change of a stored task: the name line and the values
// as they stand, the empty constraint lines left out, the others trimmed. task.name is
// not used. Throws StorageError like WriteNewTaskFile.
void WriteChangedTaskFile(const std::string& name, const StoredTask& task);

enum class TaskFileStatus {
    Read,        // the fields hold the task
    CannotOpen,  // no such file, or it cannot be read (also for a name that is not safe)
    NotReadable, // no "poctacx" from line 6 on, or fewer than seven lines after it
};

struct TaskFileResult {
    TaskFileStatus status = TaskFileStatus::CannotOpen;
    StoredTask task; // filled only when Read; the name is the one asked for, not the file's
};

// The lines of a task file as a task; the name is left empty.
TaskFileResult TaskOfFileLines(const std::vector<std::string>& lines);

// Reads TaskFileName(name) from the current directory.
TaskFileResult ReadTaskFile(const std::string& name);

// Reads a task file at any path; the task's name stays empty.
TaskFileResult ReadTaskFileAt(const std::filesystem::path& path);

} // namespace gradijent
