#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace gradijent {

// The core keeps texts as bytes; the widgets hold Unicode. UTF-8 keeps every ASCII
// text of the method unchanged and gives a task name typed with letters like "c"
// with a caron a readable file name.
QString ToQt(std::string_view text);
std::string ToCore(const QString& text);

// A core message for a message box: each "\r" starts a new line.
QString MessageText(std::string_view message);

} // namespace gradijent
