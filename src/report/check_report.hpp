#pragma once

#include "analysis/check/working_check.hpp"

#include <nlohmann/json.hpp>

namespace gradijent {

// A checked working as one JSON object: "cells", one {k, column, given, expected,
// own, verdict, text} per judged number (text: the line the plain report prints) (expected and own
// as the log writes numbers, null where the method has none), and "firstError": null, or {k,
// column, working (the lines), mark {line, begin, length}, note}.
nlohmann::ordered_json CheckReportJson(const WorkingCheck& check);

} // namespace gradijent
