/*
 * Solves the newest task in the background, one job at a time. Each Request restarts a short
 * timer, so a burst of them leads to one start; the task is read only then. The counter requested_
 * numbers the requests, and a result whose number is no longer the latest is dropped.
 */
#include "app/grafik/live_solve.hpp"

#include "app/background_job.hpp"

#include <QTimer>

namespace gradijent {

LiveSolve::LiveSolve(SolveRun::Solver solver, std::function<Task()> readTask, QObject* parent)
    : QObject(parent), solver_(std::move(solver)), readTask_(std::move(readTask)) {
    debounce_ = new QTimer(this);
    debounce_->setSingleShot(true);
    debounce_->setInterval(kDebounceMs);
    connect(debounce_, &QTimer::timeout, this, &LiveSolve::StartNewest);
}

LiveSolve::~LiveSolve() {
    // The worker delivers into this object: it is stopped before it goes.
    delete running_;
}

void LiveSolve::Request() {
    ++requested_;
    debounce_->start();
}

void LiveSolve::Drop() {
    // Counting up makes a result already on its way stale; Busy stays true until the running job
    // has finished.
    ++requested_;
    debounce_->stop();
    again_ = false;
    if (running_ != nullptr)
        running_->Cancel();
}

bool LiveSolve::Busy() const {
    return debounce_->isActive() || running_ != nullptr;
}

void LiveSolve::StartNewest() {
    if (running_ != nullptr) {
        // The running solve is overtaken; the newest starts once it has stopped.
        again_ = true;
        running_->Cancel();
        return;
    }
    const long generation = requested_;
    task_ = readTask_();
    run_.reset();
    auto* job = new BackgroundJob(this);
    running_ = job;
    // Connected before the start, so the end of a quick job is not missed.
    connect(job, &BackgroundJob::Finished, this,
            [this, generation, job] { Finished(generation, job); });
    job->Start<Run>(
        [solver = solver_, task = task_](JobControl& control) {
            SolveOptions options;
            options.cancelRequested = [&control](long) { return control.Canceled(); };
            return solver(task, options);
        },
        [this](Run run) { run_ = std::move(run); });
}

void LiveSolve::Finished(long generation, BackgroundJob* job) {
    running_ = nullptr;
    // Its signal is still being delivered.
    job->deleteLater();
    const bool newest = generation == requested_ && !job->Canceled();
    if (newest && run_)
        emit Solved(task_, *run_);
    else if (newest && job->Failure())
        emit Failed(QString::fromStdString(*job->Failure()));
    run_.reset();
    if (again_) {
        again_ = false;
        // If request 5 overtook job 4, it starts here; if the timer is running again, the timer
        // will start it.
        if (generation != requested_ && !debounce_->isActive())
            StartNewest();
    }
}

} // namespace gradijent
