#pragma once

#include "app/solve_run.hpp"
#include "solver/run.hpp"
#include "solver/task.hpp"

#include <QObject>

#include <functional>
#include <optional>
#include <string>

class QTimer;

namespace gradijent {

class BackgroundJob;

// The solves of the live exploration: the start point dragged, K or the accuracy slid in
// Grafik. Requests closer together than kDebounceMs make one solve; one solve runs at a
// time on its own background job, a newer request cancels it, and only the answer to the
// newest request is delivered. The task is read when its solve starts, so it is the task
// of the newest request.
class LiveSolve : public QObject {
    Q_OBJECT
  public:
    // A drag's moves come faster than a frame.
    static constexpr int kDebounceMs = 30;

    LiveSolve(SolveRun::Solver solver, std::function<Task()> readTask, QObject* parent = nullptr);
    // A running solve is asked to stop and waited for.
    ~LiveSolve() override;

    void SetSolver(SolveRun::Solver solver) { solver_ = std::move(solver); }

    void Request();
    // Drops what was requested and cancels the running solve, whose answer is not
    // delivered: a solve of the main window takes over.
    void Drop();
    // A request waits for its solve or a solve runs.
    bool Busy() const;

  signals:
    // The answer to the newest request: the task solved and its run.
    void Solved(const Task& task, const Run& run);
    // The newest request's solve failed outside the method (out of memory).
    void Failed(const QString& message);

  private:
    void StartNewest();
    void Finished(long generation, BackgroundJob* job);

    SolveRun::Solver solver_;
    std::function<Task()> readTask_;
    QTimer* debounce_ = nullptr;
    BackgroundJob* running_ = nullptr;
    long requested_ = 0; // the newest request
    bool again_ = false; // a request came while a solve ran
    Task task_;          // the task of the running solve
    std::optional<Run> run_;
};

} // namespace gradijent
