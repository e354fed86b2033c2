#pragma once

#include <string>
#include <string_view>

namespace gradijent {

// Removes every character of code 0 to 32 from both ends.
std::string Trim(std::string_view text);

} // namespace gradijent
