#pragma once

#include "request_json.hpp"

namespace gradijent::web {

// The stored tasks, as files of the module's current directory that the page fills from
// the browser's storage: {"op": "save" | "list" | "load" | "change" | "delete" | "import" |
// "mend" | "fileName" | "fileText" | "fromText" | "maxFileBytes", ...}. A writing
// command's answer names under "files" the stored files the page is to take back.
Json StorageAnswer(const Json& request);

} // namespace gradijent::web
