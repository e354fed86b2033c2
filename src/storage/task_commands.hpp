#pragma once

#include "storage/task_file.hpp"

#include <string>

namespace gradijent {

// The texts that the save dialog and the chooser show with ShowInfo. A "\r" starts a
// new line in the message box.
inline constexpr const char* kMessageSaveFieldEmpty = "Unesite parametre zadatka!";
inline constexpr const char* kMessageNameTaken = "Vec postoji zadatak sa ovim imenom!";
inline constexpr const char* kMessageUnsafeName =
    "Ime zadatka ne smije sadrzavati znakove / i \\ ni kontrolne znakove!";
inline constexpr const char* kMessageIndexUnreadable =
    "Fajl imenaZad.txt nije moguce procitati!\rZadatak nije snimljen.";
inline constexpr const char* kMessageNoStoredTasks = "Nema snimljenih zadataka!";
inline constexpr const char* kMessageChosenTaskMissing = "Ne postoji odabrani zadatak!";
inline constexpr const char* kMessageTaskBroken = "Zadatak nije ispravno snimljen!";
inline constexpr const char* kMessageChooseTaskToDelete = "Izaberite zadatak koji zelite obrisati!";
inline constexpr const char* kMessageIndexMissing =
    "Ili nema snimljenih zadataka ili je fajl \"imenaZad.txt\" obrisan!";
inline constexpr const char* kMessageChangeFieldEmpty = "Ne smije biti praznih polja!";
inline constexpr const char* kMessageNoTaskChosen = "Ni jedan zadatak nije odabran!";

// "Snimi zadatak" of the save dialog. constraintLines are the memo's lines as SplitLines
// gives them (an empty memo has no lines). Returns "" when the task was saved, otherwise
// the message to show; nothing is written then. Throws StorageError when a file cannot
// be written; the task file is written before the index, so the index stays as it was.
std::string SaveNewTask(const StoredTask& task);

struct ChosenTask {
    bool loaded = false; // the fields of task are to be shown
    std::string message; // "" or the message to show; the fields stay empty then
    StoredTask task;
};

// What the chooser shows when a task is chosen. An empty name loads nothing and shows
// nothing.
ChosenTask LoadChosenTask(const std::string& chosenName);

// "Snimi promjene" of the chooser: writes the fields under the chosen name; the index is
// not touched. fields.name is not used; constraintLines as SplitLines gives them. Returns
// "" on success or the message to show. Throws StorageError when the file cannot be
// written.
std::string ChangeChosenTask(const std::string& chosenName, const StoredTask& fields);

struct DeleteOutcome {
    bool fileDeleted = false; // the chosen item is to be removed from the list
    std::string message;      // "" or the message to show
};

// "Obrisi" of the chooser: deletes the chosen task's file, then removes the first index
// line naming it from the index as it is now on disk. On success (deleted, no message)
// the dialog also clears its fields. Throws StorageError when the index cannot be
// written; the task file is already gone then, so the dialog should reread the list.
DeleteOutcome DeleteChosenTask(bool itemChosen, const std::string& chosenName);

} // namespace gradijent
