#pragma once

#include "solver/run.hpp"
#include "solver/solve.hpp"
#include "solver/task.hpp"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <optional>
#include <string>

class QProgressDialog;
class QThread;
class QTimer;
class QWidget;

namespace gradijent {

// One "&Izracunaj" on a worker thread. The solve runs on a copy of the task as typed;
// the window shows nothing of its run until Finished, when it applies the run. A solve still
// running after half a second gets a progress dialog with the iteration count and "Prekini", which
// asks the solve to stop at its next iteration.
class SolveRun : public QObject {
    Q_OBJECT
  public:
    // The solve that runs on the worker; tests put a longer one here.
    using Solver = std::function<Run(const Task&, const SolveOptions&)>;

    static constexpr int kShowAfterMs = 500;
    static constexpr int kRefreshEveryMs = 50;

    SolveRun(Task typed, Solver solver, QWidget* dialogParent);
    // Asks a solve that is still running to stop and waits for it.
    ~SolveRun() override;

    void Start();

    // Valid after Finished.
    const Run& Result() const { return run_; }
    // A failure that was not an arithmetic fault, such as running out of memory.
    const std::optional<std::string>& Failure() const { return failure_; }

  signals:
    void Finished();

  private:
    void RefreshCount();

    Task typed_;
    Run run_;
    Solver solver_;
    std::optional<std::string> failure_;
    std::atomic<bool> cancel_{false};
    std::atomic<long> iteration_{0};
    QThread* worker_ = nullptr;
    QPointer<QProgressDialog> progress_;
    QTimer* refresh_ = nullptr;
};

} // namespace gradijent
