#pragma once

#include "storage/stored_task.hpp"

#include <string>

namespace gradijent {

// "Snimi promjene" of the chooser: writes the fields under the chosen name; the index is
// not touched. fields.name is not used; constraintLines as SplitLines gives them. Returns
// "" on success or the message to show. Throws StorageError when the file cannot be
// written.
std::string ChangeChosenTask(const std::string& chosenName, const StoredTask& fields);

} // namespace gradijent
