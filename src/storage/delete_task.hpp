#pragma once

#include <string>

namespace gradijent {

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
