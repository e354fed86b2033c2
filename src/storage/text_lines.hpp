#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gradijent {

// Cuts a text into lines at each CR, LF and CR LF. A final line without a break is
// kept; a break at the very end adds no empty line; the empty text has no lines.
// This is also how a memo's text becomes its list of lines.
std::vector<std::string> SplitLines(std::string_view text);

// Every line followed by CR LF, the last one included.
std::string JoinLines(const std::vector<std::string>& lines);

} // namespace gradijent
