#pragma once

#include "request_json.hpp"

namespace gradijent::web {

// A class's workings graded against a set on the page, as gradijent-cli grade grades a
// folder. Request: {"set": [{"name", "text"}] (the set's index and task files, a zip's
// folders already cut off), "workings": [{"file", "text"}]}. Answer: gradijent-cli grade
// --json's {"students", "refused"}, in the order of the file names, each student with its
// "working" too ({"cells", "firstError"} as check gives them), and "summary": {"title",
// "blocks"}, the lines of grade --out NAME.pdf; {"error": message} when the set cannot be
// read.
Json GradeAnswer(const Json& request);

} // namespace gradijent::web
