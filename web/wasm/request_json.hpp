#pragma once

#include "report/task_json.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace gradijent::web {

using Json = nlohmann::ordered_json;

// The page's request, or an empty object for text that is not a JSON object.
Json Parsed(const char* text);

// The answer of one export as the text the page reads: the request's answer, or
// {"failure": the fault's text} when it throws, so every call the page makes is answered.
// The text stays valid until the next export's answer (the page copies it at once).
const char* Reply(const std::function<Json()>& answer);

// The same for an export that answers a plain text ("" when it throws) or a number
// (otherwise when it throws).
const char* TextReply(const std::function<std::string()>& answer);
int NumberReply(const std::function<int()>& answer, int otherwise);

} // namespace gradijent::web
