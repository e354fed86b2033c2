#include "app/solve_run.hpp"

#include "app/background_job.hpp"

#include <QProgressDialog>

namespace gradijent {

namespace {

constexpr int kDialogWidth = 258;

QString ProgressText(long iteration) {
    return QStringLiteral("Algoritam se izvrsava ...\nIzvrseno iteracija: %1").arg(iteration);
}

} // namespace

SolveRun::SolveRun(Task typed, Solver solver, QWidget* dialogParent)
    : typed_(std::move(typed)), solver_(std::move(solver)) {
    job_ = new BackgroundJob(this);
    // The button, the close box and Esc all ask the same; the solve answers it with its
    // own box at its next iteration.
    QProgressDialog* progress = job_->ShowProgress(
        dialogParent, QStringLiteral("Izracunavanje..."),
        [](long iteration, long) { return ProgressText(iteration); }, Qt::ApplicationModal);
    progress->setObjectName(QStringLiteral("ProgressDialog"));
    // Wide enough for its caption, as the forms' own dialogs are.
    progress->setMinimumWidth(kDialogWidth);
    connect(job_, &BackgroundJob::Finished, this, [this] {
        failure_ = job_->Failure();
        emit Finished();
    });
}

SolveRun::~SolveRun() {
    // The worker reads the task and the solver: it is stopped before they go.
    delete job_;
}

void SolveRun::Start() {
    job_->Start<Run>(
        [this](JobControl& control) {
            SolveOptions options;
            options.cancelRequested = [&control](long iteration) {
                control.Report(iteration);
                return control.Canceled();
            };
            return solver_(typed_, options);
        },
        [this](Run run) { run_ = std::move(run); });
}

} // namespace gradijent
