#pragma once

#include "solver/memory_window.hpp"
#include "solver/solve.hpp"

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

// One "&Izracunaj" on a worker thread. The solve runs on a copy of the task as typed
// and leaves its record there; the window shows nothing of it until Finished, when it
// replays the record. A solve still running after half a second gets a progress
// dialog with the iteration count and "Prekini", which asks the solve to stop at its
// next iteration.
class SolveRun : public QObject {
    Q_OBJECT
  public:
    // The solve that runs on the worker; tests put a longer one here.
    using Solver = std::function<SolveOutcome(MemoryWindow&, const SolveOptions&)>;

    static constexpr int kShowAfterMs = 500;
    static constexpr int kRefreshEveryMs = 50;

    SolveRun(MemoryWindow typed, Solver solver, QWidget* dialogParent);
    // Asks a solve that is still running to stop and waits for it.
    ~SolveRun() override;

    void Start();

    // Valid after Finished.
    const MemoryWindow& Record() const { return record_; }
    SolveOutcome Outcome() const { return outcome_; }
    // A failure that was not an arithmetic fault, such as running out of memory.
    const std::optional<std::string>& Failure() const { return failure_; }

  signals:
    void Finished();

  private:
    void RefreshCount();

    MemoryWindow record_;
    Solver solver_;
    SolveOutcome outcome_ = SolveOutcome::Faulted;
    std::optional<std::string> failure_;
    std::atomic<bool> cancel_{false};
    std::atomic<long> iteration_{0};
    QThread* worker_ = nullptr;
    QPointer<QProgressDialog> progress_;
    QTimer* refresh_ = nullptr;
};

} // namespace gradijent
