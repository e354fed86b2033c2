#pragma once

#include "solver/memory_window.hpp"

#include <string>
#include <vector>

namespace gradijent::testing_support {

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

} // namespace gradijent::testing_support
