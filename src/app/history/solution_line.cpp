/*
 * Formats a run's last point and its constraint summary as one line of text.
 */
#include "app/history/solution_line.hpp"

#include "poly/numbers.hpp"

namespace gradijent {

std::string SolutionLine(const IterationHistory& history, SolveOutcome outcome) {
    if (history.rows.empty()) {
        return {};
    }
    const HistoryRow& last = history.rows.back();
    const char* what = outcome == SolveOutcome::Ended ? "Rjesenje: " : "Zadnja tacka: ";
    // The parentheses build a std::string first, which the plain char pointer can then be
    // prepended to.
    return what + ("(X,Y)=" + NumberText(last.x) + " ; " + NumberText(last.y) + "   " +
                   ViolationSummary(history));
}

} // namespace gradijent
