#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace gradijent::web {

using Json = nlohmann::ordered_json;

// The text under key, "" when it is missing or not a text.
std::string Text(const Json& object, const char* key);

// The texts of the array under key (a non-text item reads as ""), none when missing.
std::vector<std::string> Lines(const Json& object, const char* key);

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
