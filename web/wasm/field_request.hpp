#pragma once

#include "request_json.hpp"

#include <string>

namespace gradijent::web {

// The typing filters of the task fields: 1 objective, 2 constraints, 3 and 4 the start
// point, 5 accuracy, 6 constant. Whether the field lets the typed character through.
bool KeyPermits(int field, int character);

// The message that answers a refused character in the field ("" for no such field).
std::string KeyMessage(int field);

// The bounds the core keeps, for the page to show and to pass back: {"maxIterations",
// "maxTerms", "maxObjectiveTerms", "maxConstraintTerms", "maxFileBytes"}.
Json LimitsAnswer();

// F (or any polynomial of the task) at a point of the plot, as the log writes numbers:
// {"expression", "x", "y"} -> {"value": text or null where it leaves the range of Single}.
Json ValueAnswer(const Json& request);

} // namespace gradijent::web
