#pragma once

#include "storage/stored_task.hpp"

namespace gradijent {

// True when one of the value fields is the empty text or the constraint memo has no
// lines. A text of blanks is not empty. The name is not looked at.
bool HasEmptyValueField(const StoredTask& task);

} // namespace gradijent
