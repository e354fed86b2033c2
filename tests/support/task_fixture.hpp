#pragma once

#include "solver/memory_window.hpp"
#include "solver/solve.hpp"

#include <stdexcept>

#include <string>
#include <vector>

// The tasks the tests share, defined once: windows filled as a user fills them, the
// worked example, and the history of a real run.
namespace gradijent::test {

// A window filled as a user would fill the task fields.
inline MemoryWindow TaskWindowWith(const std::string& objective,
                                   const std::vector<std::string>& constraints,
                                   const std::string& x0, const std::string& y0,
                                   const std::string& accuracy, const std::string& constant,
                                   bool maximize) {
    MemoryWindow window;
    window.SetFieldText(TaskWindow::Field::Edit1, objective);
    window.constraintLines = constraints;
    window.SetFieldText(TaskWindow::Field::Edit3, x0);
    window.SetFieldText(TaskWindow::Field::Edit4, y0);
    window.SetFieldText(TaskWindow::Field::Edit5, accuracy);
    window.SetFieldText(TaskWindow::Field::Edit6, constant);
    window.maximize = maximize;
    return window;
}

// The window with one field typed anew.
inline MemoryWindow WithField(MemoryWindow window, TaskWindow::Field field,
                              const std::string& text) {
    window.SetFieldText(field, text);
    return window;
}

// The worked example: min X^2+2Y^2 subject to X+Y<=10 from (2, 1).
inline MemoryWindow WorkedExample(const std::string& accuracy = "10") {
    return TaskWindowWith("X^2+2Y^2", {"X+Y<=10"}, "2", "1", accuracy, "1", false);
}

// The history of a run of the solver itself, as the main window would keep it; a run that
// does not end by the stopping rule is no example.
inline IterationHistory SolvedHistory(MemoryWindow window) {
    if (IzracunajClick(window) != SolveOutcome::Ended) {
        throw std::logic_error("the example run did not end normally");
    }
    return window.history;
}

inline IterationHistory SolvedHistory(const std::string& objective,
                                      const std::vector<std::string>& constraints,
                                      const std::string& x0, const std::string& y0,
                                      const std::string& accuracy, bool maximize) {
    return SolvedHistory(TaskWindowWith(objective, constraints, x0, y0, accuracy, "1", maximize));
}

// The worked example run to accuracy 0.0001.
inline IterationHistory WorkedExampleHistory() {
    return SolvedHistory(WorkedExample("0.0001"));
}

} // namespace gradijent::test
