#include "storage/storage_result.hpp"

namespace gradijent {

std::string StorageMessageText(StorageMessage message, const std::string& fileName) {
    switch (message) {
    case StorageMessage::None:
        return {};
    case StorageMessage::SaveFieldEmpty:
        return kMessageSaveFieldEmpty;
    case StorageMessage::NameTaken:
        return kMessageNameTaken;
    case StorageMessage::UnsafeName:
        return kMessageUnsafeName;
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
        return "Fajl " + fileName + " nije moguce snimiti.";
    case StorageMessage::HistoryOnStorage:
        return "Fajl " + fileName +
               " je fajl snimljenih zadataka;\rtabela iteracija se ne upisuje u njega.";
    }
    return {};
}

} // namespace gradijent
