#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace gradijent {

// A stored text as plain output may show it: control bytes (0 to 31 except tab, 127)
// and the C1 controls (U+0080 to U+009F, or such a byte outside a UTF-8 sequence) are
// written as \xNN, so that a task file cannot retitle, clear or steer the terminal.
// Everything else, UTF-8 letters included, passes unchanged.
std::string VisibleText(std::string_view text);

// JSON text as a terminal may show it: DEL and the C1 controls (U+0080 to U+009F),
// which JSON allows raw inside strings, are written as \u escapes. The value read
// back is the same.
std::string VisibleJson(std::string_view json);

// A message as standard error shows it: each "\r" of the message box starts a new line,
// and every line is shown with VisibleText.
void WriteMessageLines(std::string_view text, std::ostream& out);

} // namespace gradijent
