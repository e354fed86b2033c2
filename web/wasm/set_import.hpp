#pragma once

#include "request_json.hpp"

namespace gradijent::web {

// A whole set brought into the page's store at once: the files of a zip (its folders cut
// off) or several files chosen together, as [{"name", "text"}]. With an index among them
// the set is the tasks it names, in its order; without one, every task file (*.txt), each
// under the name an import of that file alone would give. Other files (the summary, the
// sheets) are passed over.
//
// Request {"files", "replace"}. When a task of the set's names is stored already and
// "replace" is false, nothing is written and the answer is {"existing": [names]}, for the
// page to ask. Otherwise those tasks are replaced whole: their files are written anew and
// their index lines move to the end, in the set's order; other tasks are not touched.
// Answer {"done", "message", "error", "names", "files" (the stored files written)}; a set
// with a file that is not a task is refused whole.
Json SetImportAnswer(const Json& request);

} // namespace gradijent::web
