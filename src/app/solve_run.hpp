#pragma once

#include "solver/memory_window.hpp"
#include "solver/solve.hpp"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <optional>
#include <string>

class QLineEdit;
class QPlainTextEdit;
class QProgressDialog;
class QRadioButton;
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

class ModalSeam;

// The widgets of the main window that a solve reads and writes.
struct TaskWidgets {
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QLineEdit* Edit7;
    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
    QRadioButton* Button1Maks;
};

// The window as typed, for a solve that runs away from the widgets.
MemoryWindow WindowOfWidgets(const TaskWidgets& widgets);

// Writes a solve's record into the widgets in the order the solve made its changes;
// each box is shown, through the seam, where the solve showed it. `typed` is the window
// the solve started from, whose lines the widgets still show. The last box of the record
// ends the solve and carries `details`, the explanation of the ending, when there is one.
void ReplayRecord(const MemoryWindow& typed, const MemoryWindow& record, const TaskWidgets& widgets,
                  ModalSeam& seam, const std::string& details = {});

} // namespace gradijent
