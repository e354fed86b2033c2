#pragma once

#include "analysis/explain/ending_explanation.hpp"
#include "solver/run.hpp"

#include <ostream>

namespace gradijent {

// The log lines, then the two result lines as the window shows them.
void WritePlainReport(const Run& run, std::ostream& out);

// After the plain report: the true optimum's line and the explanation of
// the ending; nothing for fields that the solve refused.
void WriteEndingReport(const EndingReport& report, std::ostream& out);

// The messages and the fault, for standard error; "\r" starts a new line.
void WriteMessages(const Run& run, std::ostream& err);

} // namespace gradijent
