#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QProgressDialog;
class QThread;
class QTimer;
class QWidget;

namespace gradijent {

// What a piece of work on the worker thread sees of its job: whether it was asked to
// stop, and where to say how far it got. Both are safe from any thread.
class JobControl {
  public:
    bool Canceled() const { return cancel_.load(std::memory_order_relaxed); }
    // How far the work got, out of total (0 when the total is not known).
    void Report(long done, long total = 0) {
        done_.store(done, std::memory_order_relaxed);
        total_.store(total, std::memory_order_relaxed);
    }
    long Done() const { return done_.load(std::memory_order_relaxed); }
    long Total() const { return total_.load(std::memory_order_relaxed); }
    void Cancel() { cancel_.store(true, std::memory_order_relaxed); }

  private:
    std::atomic<bool> cancel_{false};
    std::atomic<long> done_{0};
    std::atomic<long> total_{0};
};

// One long piece of the desktop's work on a worker thread: the work reports progress and
// looks at the cancel flag through its JobControl; its result and the end are delivered on
// the thread that owns the job (the UI thread), never while the worker still runs. A job
// still running when destroyed is asked to stop and waited for. One job runs one work.
class BackgroundJob : public QObject {
    Q_OBJECT
  public:
    static constexpr int kShowAfterMs = 500;
    static constexpr int kRefreshEveryMs = 50;

    explicit BackgroundJob(QObject* parent = nullptr);
    ~BackgroundJob() override;

    // Runs work on the worker, then deliver(result) here. A work that throws delivers
    // nothing; its message is in Failure() when Finished is emitted.
    template <typename Result>
    void Start(std::function<Result(JobControl&)> work, std::function<void(Result)> deliver) {
        auto result = std::make_shared<std::optional<Result>>();
        StartWork([work = std::move(work),
                   result](JobControl& control) { result->emplace(work(control)); },
                  [deliver = std::move(deliver), result] {
                      if (*result)
                          deliver(std::move(**result));
                  });
    }
    void Start(std::function<void(JobControl&)> work, std::function<void()> deliver = {}) {
        StartWork(std::move(work), std::move(deliver));
    }

    // A progress box over parent after kShowAfterMs, with "Prekini" that cancels the job;
    // label gives its text from the progress (done, total) as the work reports it. Call
    // before Start.
    using ProgressLabel = std::function<QString(long done, long total)>;
    QProgressDialog* ShowProgress(QWidget* parent, const QString& title, ProgressLabel label,
                                  Qt::WindowModality modality = Qt::WindowModal);

    void Cancel() { control_.Cancel(); }
    bool Canceled() const { return control_.Canceled(); }
    bool Running() const { return running_; }
    const std::optional<std::string>& Failure() const { return failure_; }
    const JobControl& Control() const { return control_; }

  signals:
    // The progress as the work last reported it, every kRefreshEveryMs while it runs and
    // once more as it ends, before Finished.
    void Progress(long done, long total);
    // The work ended (done, canceled or failed); its result was delivered just before.
    void Finished();

  private:
    void StartWork(std::function<void(JobControl&)> work, std::function<void()> deliver);
    void Refresh();

    JobControl control_;
    QThread* worker_ = nullptr;
    QTimer* refresh_ = nullptr;
    QPointer<QProgressDialog> progress_;
    ProgressLabel label_;
    std::function<void()> deliver_;
    std::optional<std::string> failure_;
    bool running_ = false;
    bool insideSetValue_ = false; // Refresh is within the box's setValue
};

} // namespace gradijent
