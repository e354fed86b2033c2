#pragma once

#include "solver/run.hpp"
#include "solver/solve.hpp"
#include "solver/task.hpp"

#include <stdexcept>
#include <utility>

#include <string>
#include <vector>

// The tasks the tests share, defined once: tasks typed as a user types them, the worked
// example, and the history of a real run.
namespace gradijent::test {

// A task typed as a user would fill the task fields.
inline Task TaskWith(const std::string& objective, const std::vector<std::string>& constraints,
                     const std::string& x0, const std::string& y0, const std::string& accuracy,
                     const std::string& constant, bool maximize) {
    return {objective, constraints, x0, y0, accuracy, constant, maximize};
}

// The task with one text typed anew, e.g. WithText(task, &Task::constant, "").
inline Task WithText(Task task, std::string Task::*text, const std::string& typed) {
    task.*text = typed;
    return task;
}

// The worked example: min X^2+2Y^2 subject to X+Y<=10 from (2, 1).
inline Task WorkedExample(const std::string& accuracy = "10") {
    return TaskWith("X^2+2Y^2", {"X+Y<=10"}, "2", "1", accuracy, "1", false);
}

// The history of a run of the solver itself, as the main window would keep it; a run that
// does not end by the stopping rule is no example.
inline IterationHistory SolvedHistory(const Task& task) {
    Run run = Solve(task);
    if (run.ending.reason != EndingReason::Converged) {
        throw std::logic_error("the example run did not end normally");
    }
    return std::move(run.history);
}

inline IterationHistory SolvedHistory(const std::string& objective,
                                      const std::vector<std::string>& constraints,
                                      const std::string& x0, const std::string& y0,
                                      const std::string& accuracy, bool maximize) {
    return SolvedHistory(TaskWith(objective, constraints, x0, y0, accuracy, "1", maximize));
}

// The worked example run to accuracy 0.0001.
inline IterationHistory WorkedExampleHistory() {
    return SolvedHistory(WorkedExample("0.0001"));
}

} // namespace gradijent::test
