/*
 * Turns a StorageMessage into the text to show and tells which messages report a stored file that
 * cannot be read. Texts that name a file are built around the name, the others are constants. The
 * small helpers share one wording between the File messages, which use the caller's name, and the
 * Index messages, which use kIndexFileName. A new message needs a case in StorageMessageText, and
 * one in IsFileReadError too if it reports a failed read.
 */
#include "storage/storage_result.hpp"

#include "storage/task_index.hpp"

namespace gradijent {

namespace {

std::string NotRegularText(const std::string& fileName) {
    return "Fajl " + fileName + " nije obican fajl!";
}
std::string TooLargeText(const std::string& fileName) {
    return "Fajl " + fileName + " je veci od 1 MB!";
}
std::string UnreadableText(const std::string& fileName) {
    return "Fajl " + fileName + " nije moguce procitati!";
}

} // namespace

std::string StorageMessageText(StorageMessage message, const std::string& fileName) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a message added without a text.
    switch (message) {
    case StorageMessage::None:
        return {};
    case StorageMessage::SaveFieldEmpty:
        return kMessageSaveFieldEmpty;
    case StorageMessage::NameTaken:
        return kMessageNameTaken;
    case StorageMessage::UnsafeName:
        return kMessageUnsafeName;
    // The refusal of a save, whose text also says that the task was not saved; IndexCannotBeRead
    // below speaks of the index alone.
    case StorageMessage::IndexUnreadable:
        return kMessageIndexUnreadable;
    case StorageMessage::NoStoredTasks:
        return kMessageNoStoredTasks;
    case StorageMessage::ChosenTaskMissing:
        return kMessageChosenTaskMissing;
    case StorageMessage::TaskBroken:
        return kMessageTaskBroken;
    case StorageMessage::ChooseTaskToDelete:
        return kMessageChooseTaskToDelete;
    case StorageMessage::IndexMissing:
        return kMessageIndexMissing;
    case StorageMessage::ChangeFieldEmpty:
        return kMessageChangeFieldEmpty;
    case StorageMessage::NoTaskChosen:
        return kMessageNoTaskChosen;
    case StorageMessage::CannotWrite:
        // The name goes in as given, so a caller that leaves fileName at its empty default gets a
        // text with a gap in it.
        return "Fajl " + fileName + " nije moguce snimiti.";
    case StorageMessage::HistoryOnStorage:
        return "Fajl " + fileName +
               " je fajl snimljenih zadataka;\rtabela iteracija se ne upisuje u njega.";
    case StorageMessage::FileNotRegular:
        return NotRegularText(fileName);
    case StorageMessage::FileTooLarge:
        return TooLargeText(fileName);
    case StorageMessage::FileUnreadable:
        return UnreadableText(fileName);
    case StorageMessage::IndexNotRegular:
        // The fileName argument is ignored for the three Index messages.
        return NotRegularText(kIndexFileName);
    case StorageMessage::IndexTooLarge:
        return TooLargeText(kIndexFileName);
    case StorageMessage::IndexCannotBeRead:
        return UnreadableText(kIndexFileName);
    case StorageMessage::DeleteReadOnly:
        return "Fajl " + fileName + " je zasticen od pisanja; zadatak nije obrisan.";
    case StorageMessage::DeleteOthersFile:
        return "Fajl " + fileName + " pripada drugom korisniku; zadatak nije obrisan.";
    case StorageMessage::CannotDelete:
        return "Fajl " + fileName + " nije moguce obrisati.";
    }
    // Reached only by a value outside the enumerators; running off the end without a return would
    // be undefined behaviour.
    return {};
}

bool IsFileReadError(StorageMessage message) {
    switch (message) {
    case StorageMessage::FileNotRegular:
    case StorageMessage::FileTooLarge:
    case StorageMessage::FileUnreadable:
    case StorageMessage::IndexNotRegular:
    case StorageMessage::IndexTooLarge:
    case StorageMessage::IndexCannotBeRead:
        return true;
    // IndexUnreadable lands here too, so StorageResult::IsReadError is false for a save refused
    // over its index.
    default:
        return false;
    }
}

} // namespace gradijent
