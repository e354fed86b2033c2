#include "app/background_job.hpp"

#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <exception>
#include <limits>

namespace gradijent {

BackgroundJob::BackgroundJob(QObject* parent) : QObject(parent) {
    refresh_ = new QTimer(this);
    refresh_->setInterval(kRefreshEveryMs);
    connect(refresh_, &QTimer::timeout, this, &BackgroundJob::Refresh);
}

BackgroundJob::~BackgroundJob() {
    if (worker_ != nullptr) {
        control_.Cancel();
        worker_->wait();
        delete worker_;
    }
    delete progress_;
}

QProgressDialog* BackgroundJob::ShowProgress(QWidget* parent, const QString& title,
                                             ProgressLabel label, Qt::WindowModality modality) {
    label_ = std::move(label);
    progress_ = new QProgressDialog(label_(0, 0), QStringLiteral("Prekini"), 0, 0, parent);
    progress_->setWindowTitle(title);
    progress_->setWindowModality(modality);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setMinimumDuration(kShowAfterMs);
    // The button, the close box and Esc all ask the same; the work answers at its next
    // look at the flag.
    connect(progress_, &QProgressDialog::canceled, this, [this] { control_.Cancel(); });
    return progress_;
}

void BackgroundJob::StartWork(std::function<void(JobControl&)> work,
                              std::function<void()> deliver) {
    Q_ASSERT(worker_ == nullptr && !running_);
    deliver_ = std::move(deliver);
    running_ = true;
    worker_ = QThread::create([this, work = std::move(work)] {
        try {
            work(control_);
        } catch (const std::exception& error) {
            failure_ = error.what();
        }
    });
    // Queued to this object's thread: the result is read there only after the worker ended.
    connect(worker_, &QThread::finished, this, [this] {
        refresh_->stop();
        worker_->wait();
        worker_->deleteLater();
        worker_ = nullptr;
        if (progress_) {
            progress_->hide();
            // Within the box's own setValue (see Refresh) it is deleted once that returned.
            if (!insideSetValue_)
                delete progress_;
        }
        running_ = false;
        // The last count the work reported, which the timer may not have caught.
        emit Progress(control_.Done(), control_.Total());
        if (!failure_ && deliver_)
            deliver_();
        deliver_ = nullptr;
        emit Finished();
    });
    // A busy dialog never gets a value, and only a first value of 0 restarts its timer
    // with the minimum duration; without it Qt's default of 4 s stays.
    if (progress_)
        progress_->setValue(0);
    refresh_->start();
    worker_->start();
}

void BackgroundJob::Refresh() {
    const long done = control_.Done();
    const long total = control_.Total();
    if (progress_ && label_)
        progress_->setLabelText(label_(done, total));
    constexpr long kMost = std::numeric_limits<int>::max();
    if (progress_ && total > 0 && total <= kMost) {
        progress_->setMaximum(static_cast<int>(total));
        // A shown modal box handles the waiting events within setValue, the end of the work
        // among them; deleted there, the box would go on in freed memory.
        insideSetValue_ = true;
        progress_->setValue(static_cast<int>(std::min(done, total)));
        insideSetValue_ = false;
        if (!running_) {
            // The end came meanwhile and told its progress last.
            delete progress_;
            return;
        }
    }
    emit Progress(done, total);
}

} // namespace gradijent
