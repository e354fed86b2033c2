#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gradijent {

// The texts of one stored task, exactly as typed: nothing is converted to a number.
// The choice between max and min is not stored.
struct StoredTask {
    std::string name;
    std::string objective;
    std::vector<std::string> constraintLines;
    std::string startX;
    std::string startY;
    std::string accuracy;
    std::string constant;

    bool operator==(const StoredTask&) const = default;
};

// The key lines of a task file, each followed by its value line.
inline constexpr const char* kKeyName = "brojzad";
inline constexpr const char* kKeyObjective = "fccilja";
inline constexpr const char* kKeyConstraints = "ogranicenja";
inline constexpr const char* kKeyStartX = "poctacx";
inline constexpr const char* kKeyStartY = "poctacy";
inline constexpr const char* kKeyAccuracy = "tacnost";
inline constexpr const char* kKeyConstant = "konstanta";

// "zad" + name + ".txt", the name unchanged (blanks at its ends stay).
std::string TaskFileName(std::string_view name);

// The name between a leading "zad" and a trailing ".txt" of an index line; a line not
// of that form gives the empty name. zad1.5.txt gives 1.5.
std::string TaskNameOfIndexLine(std::string_view line);

// True when the name may go into a file name: no "/" or "\", no character of code
// 0 to 31 or 127. Such a name can neither leave the current directory nor break the
// line-based index.
bool IsSafeTaskName(std::string_view name);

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

// True when one of the value fields is the empty text or the constraint memo has no
// lines. A text of blanks is not empty. The name is not looked at.
bool HasEmptyValueField(const StoredTask& task);

} // namespace gradijent
