#pragma once

#include "report/json_report.hpp"
#include "solver/ending_explanation.hpp"
#include "solver/memory_window.hpp"
#include "solver/solve.hpp"

#include <ostream>

namespace gradijent {

// The exit status of a solve: 0 normal ending, 1 refused, 3 divergence,
// 4 stopped by the bound or by the user, 5 arithmetic fault.
int ExitStatusOf(SolveOutcome outcome);

// The log lines, then the two result lines as the window shows them.
void WritePlainReport(const MemoryWindow& window, std::ostream& out);

// After the plain report: the true optimum's line and the explanation of
// the ending; nothing for fields that the solve refused.
void WriteEndingReport(const EndingReport& report, std::ostream& out);

// The messages and the fault, for standard error; "\r" starts a new line.
void WriteMessages(const MemoryWindow& window, std::ostream& err);

} // namespace gradijent
