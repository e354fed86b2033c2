#include "app/solve_run.hpp"

#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <exception>

namespace gradijent {

namespace {

constexpr int kDialogWidth = 258;

QString ProgressText(long iteration) {
    return QStringLiteral("Algoritam se izvrsava ...\nIzvrseno iteracija: %1").arg(iteration);
}

} // namespace

SolveRun::SolveRun(Task typed, Solver solver, QWidget* dialogParent)
    : typed_(std::move(typed)), solver_(std::move(solver)) {
    progress_ = new QProgressDialog(ProgressText(0), QStringLiteral("Prekini"), 0, 0, dialogParent);
    progress_->setObjectName(QStringLiteral("ProgressDialog"));
    progress_->setWindowTitle(QStringLiteral("Izracunavanje..."));
    progress_->setWindowModality(Qt::ApplicationModal);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setMinimumDuration(kShowAfterMs);
    // Wide enough for its caption, as the forms' own dialogs are.
    progress_->setMinimumWidth(kDialogWidth);
    // The button, the close box and Esc all ask the same; the solve answers it with its
    // own box at its next iteration.
    connect(progress_, &QProgressDialog::canceled, this,
            [this] { cancel_.store(true, std::memory_order_relaxed); });

    refresh_ = new QTimer(this);
    refresh_->setInterval(kRefreshEveryMs);
    connect(refresh_, &QTimer::timeout, this, &SolveRun::RefreshCount);

    worker_ = QThread::create([this] {
        SolveOptions options;
        options.cancelRequested = [this](long iteration) {
            iteration_.store(iteration, std::memory_order_relaxed);
            return cancel_.load(std::memory_order_relaxed);
        };
        try {
            run_ = solver_(typed_, options);
        } catch (const std::exception& error) {
            failure_ = error.what();
        }
    });
    // Queued to this object's thread: the run is read there only after the worker ended.
    connect(worker_, &QThread::finished, this, [this] {
        refresh_->stop();
        if (progress_)
            progress_->hide();
        delete progress_;
        emit Finished();
    });
}

SolveRun::~SolveRun() {
    cancel_.store(true, std::memory_order_relaxed);
    worker_->wait();
    delete worker_;
    delete progress_;
}

void SolveRun::Start() {
    // A busy dialog never gets a value, and only a first value of 0 restarts its timer
    // with the minimum duration; without it Qt's default of 4 s stays.
    if (progress_)
        progress_->setValue(0);
    refresh_->start();
    worker_->start();
}

void SolveRun::RefreshCount() {
    if (progress_)
        progress_->setLabelText(ProgressText(iteration_.load(std::memory_order_relaxed)));
}

} // namespace gradijent
