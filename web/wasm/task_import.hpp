#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace gradijent::web {

// The messages of an import that the save dialog's table does not have.
inline constexpr const char* kMessageImportUnreadable =
    "Fajl nije moguce procitati ili je veci od 1 MB!\rZadatak nije uvezen.";
inline constexpr const char* kMessageImportNoName =
    "Ime zadatka nije moguce odrediti!\rFajl se mora zvati zad<ime>.txt ili imati ime ispod "
    "reda brojzad.";

// How an import ended: the message to show ("" for none), whether it belongs in an error
// box, and the stored files the import wrote (empty unless it was done).
struct ImportResult {
    std::string message;
    bool error = false;
    bool done = false;
    std::string name;
    std::vector<std::string> files;
};

// The name a task file brought in from elsewhere is stored under. The file name gives it
// (zad<name>.txt) when it agrees with the file's own brojzad line, or the file has none;
// a file renamed on the way, as a browser's second download "zad7 (1).txt", takes the
// name of its brojzad line. "" when neither gives a name.
std::string ImportedTaskName(const std::string& fileName, const std::vector<std::string>& lines);

// Brings in the task file at path, chosen by the user under fileName: read with the
// desktop's limits (a regular file of at most 1 MB), then saved in the current directory
// as the save dialog saves, with its checks and messages. A task that could not be
// loaded again once stored is refused, and then nothing it wrote is to be kept.
ImportResult ImportTaskFile(const std::string& fileName, const std::filesystem::path& path);

} // namespace gradijent::web
