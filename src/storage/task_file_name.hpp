#pragma once

#include <string>
#include <string_view>

namespace gradijent {

// "zad" + name + ".txt", the name unchanged (blanks at its ends stay).
std::string TaskFileName(std::string_view name);

// The name between a leading "zad" and a trailing ".txt" of an index line; a line not
// of that form gives the empty name. zad1.5.txt gives 1.5.
std::string TaskNameOfIndexLine(std::string_view line);

} // namespace gradijent
