#pragma once

#include <string_view>

namespace gradijent {

// True when the name may go into a file name: no "/" or "\", no character of code
// 0 to 31 or 127. Such a name can neither leave the current directory nor break the
// line-based index.
bool IsSafeTaskName(std::string_view name);

} // namespace gradijent
