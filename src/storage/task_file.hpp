#pragma once

#include "storage/storage_result.hpp"
#include "storage/stored_task.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gradijent {

// The key lines of a task file, each followed by its value line.
inline constexpr const char* kKeyName = "brojzad";
inline constexpr const char* kKeyObjective = "fccilja";
inline constexpr const char* kKeyConstraints = "ogranicenja";
inline constexpr const char* kKeyStartX = "poctacx";
inline constexpr const char* kKeyStartY = "poctacy";
inline constexpr const char* kKeyAccuracy = "tacnost";
inline constexpr const char* kKeyConstant = "konstanta";
// After the constant, optional: "smjer" and then "max" or "min".
inline constexpr const char* kKeySense = "smjer";
inline constexpr const char* kSenseMax = "max";
inline constexpr const char* kSenseMin = "min";

// "zad" + name + ".txt", the name unchanged (blanks at its ends stay).
std::string TaskFileName(std::string_view name);

// The name between a leading "zad" and a trailing ".txt" of an index line; a line not
// of that form gives the empty name. zad1.5.txt gives 1.5.
std::string TaskNameOfIndexLine(std::string_view line);

// True when the name may go into a file name: no "/" or "\", no character of code
// 0 to 31 or 127. Such a name can neither leave the current directory nor break the
// line-based index.
bool IsSafeTaskName(std::string_view name);

// Every function that names a stored file takes the directory it lives in; the empty
// path is the current directory.

// Writes TaskFileName(untrimmed name) in the directory: the name line and every value
// trimmed, every constraint line trimmed, empty ones kept; the sense lines when the task
// has a sense. CannotWrite when the file
// cannot be written or the name is not IsSafeTaskName.
StorageResult WriteNewTaskFile(const StoredTask& task, const std::filesystem::path& directory = {});

// The lines WriteNewTaskFile writes for the task.
std::vector<std::string> NewTaskFileLines(const StoredTask& task);

// Writes TaskFileName(name) for the change of a stored task: the name line and the values
// as they stand, the empty constraint lines left out, the others trimmed. task.name is
// not used. CannotWrite like WriteNewTaskFile.
StorageResult WriteChangedTaskFile(const std::string& name, const StoredTask& task,
                                   const std::filesystem::path& directory = {});

// The lines of a task file as a task; the name is left empty. Done with the task, or
// TaskBroken: no "poctacx" from line 6 on, or fewer than seven lines after it. The sense
// is set when the two lines after the constant are "smjer" and "max" or "min" (blanks at
// their ends allowed); any other lines there are ignored, as before.
StorageResult TaskOfFileLines(const std::vector<std::string>& lines);

// Reads TaskFileName(name) from the directory: Done with the task under the name asked
// for, ChosenTaskMissing when there is no such file (also for a name that is not safe),
// FileNotRegular, FileTooLarge or FileUnreadable naming TaskFileName(name) for a file
// that exists but cannot be read, or TaskBroken.
StorageResult ReadTaskFile(const std::string& name, const std::filesystem::path& directory = {});

// Reads a task file at any path like ReadTaskFile (its messages name the path); the
// task's name stays empty.
StorageResult ReadTaskFileAt(const std::filesystem::path& path);

// True when one of the value fields is the empty text or the constraint memo has no
// lines. A text of blanks is not empty. The name is not looked at.
bool HasEmptyValueField(const StoredTask& task);

} // namespace gradijent
