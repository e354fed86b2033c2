#pragma once

#include <chrono>
#include <functional>

class QDialog;
class QLabel;
class QWidget;

namespace gradijent {

// The cancel poll of a solve that runs on the window's thread. A solve that is still
// running after half a second gets a modal dialog with the iteration count and a
// "Prekini" button; from then on the poll lets the window breathe every 50 ms, and it
// answers true once the button was pressed or the dialog was closed.
class SolveProgress {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::chrono::milliseconds kShowAfter{500};
    static constexpr std::chrono::milliseconds kBreatheEvery{50};

    SolveProgress(QWidget* parent, Clock clock);
    ~SolveProgress();
    SolveProgress(const SolveProgress&) = delete;
    SolveProgress& operator=(const SolveProgress&) = delete;

    bool Poll(long iteration);
    // Takes the dialog away, as when the solve is about to show a message.
    void Close();

  private:
    void Show(long iteration);

    QWidget* parent_;
    Clock clock_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastBreath_;
    QDialog* dialog_ = nullptr;
    QLabel* count_ = nullptr;
    bool cancelled_ = false;
};

} // namespace gradijent
