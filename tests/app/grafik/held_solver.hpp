// A solver held until the test lets it go or the solve is cancelled; it records the K of
// each solve it starts and how many were cancelled.
#pragma once

#include "app/solve_run.hpp"
#include "solver/solve.hpp"

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace gradijent::test {

struct HeldSolver {
    std::mutex lock;
    QStringList started;
    std::atomic<int> cancelled{0};
    std::atomic<bool> release{false};

    SolveRun::Solver Solver() {
        return [this](const Task& task, const SolveOptions& options) {
            {
                const std::lock_guard<std::mutex> hold(lock);
                started << QString::fromStdString(task.constant);
            }
            while (!release.load()) {
                if (options.cancelRequested(0)) {
                    ++cancelled;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return Solve(task, options);
        };
    }
    QStringList Started() {
        const std::lock_guard<std::mutex> hold(lock);
        return started;
    }
};

} // namespace gradijent::test
