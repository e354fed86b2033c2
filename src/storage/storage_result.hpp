#pragma once

#include "storage/stored_task.hpp"

#include <string>

namespace gradijent {

// Every message that the stored-task commands can end with. The texts stand in one
// table (StorageMessageText); a "\r" starts a new line in the message box.
enum class StorageMessage {
    None,
    SaveFieldEmpty,     // "Unesite parametre zadatka!"
    NameTaken,          // "Vec postoji zadatak sa ovim imenom!"
    UnsafeName,         // the name would leave the directory or break the index
    IndexUnreadable,    // an index that exists but cannot be read is never replaced
    NoStoredTasks,      // the chooser's list without an index
    ChosenTaskMissing,  // the task file cannot be opened
    TaskBroken,         // the task file is not a task
    ChooseTaskToDelete, // nothing chosen, or the task file cannot be deleted
    IndexMissing,       // the task file is deleted, the index cannot be read
    ChangeFieldEmpty,   // "Ne smije biti praznih polja!"
    NoTaskChosen,       // a change without a chosen task
    CannotWrite,        // "Fajl <file> nije moguce snimiti."; an error box, not an info box
    HistoryOnStorage,   // the history table would overwrite the index or a task file
    // A stored file that exists but cannot be read; <file> names it.
    FileNotRegular, // "Fajl <file> nije obican fajl!": a directory, a device, a pipe
    FileTooLarge,   // "Fajl <file> je veci od 1 MB!"
    FileUnreadable, // "Fajl <file> nije moguce procitati!"
    // The same for the index, for the list of stored tasks.
    IndexNotRegular,
    IndexTooLarge,
    IndexCannotBeRead,
    // Why a delete is refused: the rules of a change, which could not replace the file.
    DeleteReadOnly,   // "Fajl <file> je zasticen od pisanja; zadatak nije obrisan."
    DeleteOthersFile, // another user's file in a directory where only owners delete
    CannotDelete,     // "Fajl <file> nije moguce obrisati."
};

// True for the messages of a stored file that exists but cannot be read.
bool IsFileReadError(StorageMessage message);

// The text of a message; fileName fills the messages that name a file.
std::string StorageMessageText(StorageMessage message, const std::string& fileName = {});

// How a storage command ended: the message to show (None for none), the file it names,
// whether the command did its work (saved, loaded, changed, deleted the task file), and
// the task a load read.
struct StorageResult {
    StorageMessage message = StorageMessage::None;
    std::string fileName;
    bool done = false;
    StoredTask task;

    static StorageResult Done() { return {StorageMessage::None, {}, true, {}}; }
    static StorageResult Refused(StorageMessage message, std::string fileName = {}) {
        return {message, std::move(fileName), false, {}};
    }

    // The text to show, or "" when there is none.
    std::string Text() const { return StorageMessageText(message, fileName); }
    // Shown in an error box: the command stopped at a file that could not be written
    // or deleted.
    bool IsWriteError() const {
        return message == StorageMessage::CannotWrite || message == StorageMessage::CannotDelete ||
               message == StorageMessage::DeleteReadOnly ||
               message == StorageMessage::DeleteOthersFile;
    }
    // The command stopped at a stored file that exists but cannot be read.
    bool IsReadError() const { return IsFileReadError(message); }
};

// The texts of the table that the tests and the command line compare with.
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

} // namespace gradijent
