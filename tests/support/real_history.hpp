/*
 * Gives tests iteration histories computed by the solver rather than written by hand.
 * SolvedHistory fills the fields of a window held in memory, starts the calculation on it and
 * returns the history left there; WorkedExampleHistory does this for one fixed task.
 */
#pragma once

#include "solver/iteration_history.hpp"
#include "solver/memory_window.hpp"
#include "solver/solve.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace gradijent::history_testing {

// A run of the solver itself, as the main window would keep it.
inline IterationHistory SolvedHistory(const std::string& objective,
                                      const std::vector<std::string>& constraints,
                                      const std::string& x0, const std::string& y0,
                                      const std::string& accuracy, bool maximize) {
    using Field = TaskWindow::Field;
    // The fields are filled before the click, which gets nothing but the window to work from.
    MemoryWindow window;
    window.SetFieldText(Field::Edit1, objective);
    window.constraintLines = constraints;
    window.SetFieldText(Field::Edit3, x0);
    window.SetFieldText(Field::Edit4, y0);
    window.SetFieldText(Field::Edit5, accuracy);
    window.SetFieldText(Field::Edit6, "1");
    window.maximize = maximize;
    // Throwing keeps a test from going on with the history of a run that ended otherwise.
    if (IzracunajClick(window) != SolveOutcome::Ended) {
        throw std::logic_error("the example run did not end normally");
    }
    return window.history;
}

// min X^2+2Y^2 subject to X+Y<=10 from (2, 1), accuracy 0.0001, constant 1.
inline IterationHistory WorkedExampleHistory() {
    return SolvedHistory("X^2+2Y^2", {"X+Y<=10"}, "2", "1", "0.0001", false);
}

} // namespace gradijent::history_testing
