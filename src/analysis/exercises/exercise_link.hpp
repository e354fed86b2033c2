#pragma once

#include "solver/task.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace gradijent {

// The link of a task on the student sheet: the page's address, then the share link's
// fragment "#zad=" with the task in base64url, then "&provjeri", which opens the check
// of the student's working at once. The task goes in its short form (the sense, the
// objective, X0, Y0, the accuracy, K, then the constraints, one per line), about half
// the length of the stored file's text, so a link can be typed from the paper.
std::string TaskLinkCode(const Task& task);
std::string SheetTaskLink(std::string_view page, const Task& task);

// The page's address as the sheets use it: an http:// or https:// address without blanks,
// its own fragment dropped; nothing for any other text.
std::optional<std::string> PageAddressOfText(std::string_view text);

// Why a text is refused as the page's address, in the words the companion and the desktop
// both show.
std::string PageAddressRefusal(std::string_view text);

} // namespace gradijent
