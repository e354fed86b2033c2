#pragma once

#include "app/background_job.hpp"
#include "solver/run.hpp"
#include "solver/solve.hpp"
#include "solver/task.hpp"

#include <QObject>

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace gradijent {

// One "&Izracunaj" as a background job. The solve runs on a copy of the task as typed;
// the window shows nothing of its run until Finished, when it applies the run. A solve still
// running after half a second gets a progress dialog with the iteration count and "Prekini", which
// asks the solve to stop at its next iteration.
class SolveRun : public QObject {
    Q_OBJECT
  public:
    // The solve that runs on the worker; tests put a longer one here.
    using Solver = std::function<Run(const Task&, const SolveOptions&)>;

    static constexpr int kShowAfterMs = BackgroundJob::kShowAfterMs;
    static constexpr int kRefreshEveryMs = BackgroundJob::kRefreshEveryMs;

    SolveRun(Task typed, Solver solver, QWidget* dialogParent);
    // Asks a solve that is still running to stop and waits for it.
    ~SolveRun() override;

    void Start();

    // Valid after Finished.
    const Run& Result() const { return run_; }
    // The run handed over whole once it was applied, so the window keeps it without a copy.
    Run TakeResult() { return std::move(run_); }
    // A failure that was not an arithmetic fault, such as running out of memory.
    const std::optional<std::string>& Failure() const { return failure_; }

  signals:
    void Finished();

  private:
    Task typed_;
    Run run_;
    Solver solver_;
    std::optional<std::string> failure_;
    BackgroundJob* job_ = nullptr;
};

} // namespace gradijent
