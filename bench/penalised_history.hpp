#pragma once

#include "poly/term_arrays.hpp"
#include "solver/iteration_history.hpp"

#include <string>

namespace gradijent::bench {

// One step of a run whose penalties grew the objective X^2+2Y^2 to about that
// many terms: what a selected row or a --trace K recomputes the working from.
inline IterationHistory PenalisedStepHistory(int terms) {
    std::string objective("X^2+2Y^2");
    while (CountTerms(objective) < terms) {
        objective += "+10.00000X^2+20.00000XY+10.00000Y^2-20.00000X-20.00000Y+10.00000";
    }
    IterationHistory history;
    history.objectiveWithPenalties = std::move(objective);
    history.accuracyText = std::string("0");
    HistoryRow from;
    from.x = 0.3f;
    from.y = 0.2f;
    from.left = true;
    from.objectiveLength = history.objectiveWithPenalties.size();
    HistoryRow to = from;
    to.k = 1;
    to.left = false;
    history.rows = {from, to};
    return history;
}

} // namespace gradijent::bench
