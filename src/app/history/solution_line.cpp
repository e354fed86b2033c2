#include "app/history/solution_line.hpp"

#include "poly/number_text.hpp"

namespace gradijent {

std::string SolutionLine(const IterationHistory& history) {
    if (history.rows.empty()) {
        return {};
    }
    const HistoryRow& last = history.rows.back();
    return "Rjesenje: (X,Y)=" + NumberText(last.x) + " ; " + NumberText(last.y) + "   " +
           ViolationSummary(history);
}

} // namespace gradijent
