#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace gradijent {

// One line on a terminal that a long solve rewrites in place: the iteration, the
// terms of the objective, the time so far and the last |dF|. At most ten
// rewrites a second, the first after a tenth of a second, so that a short solve
// shows nothing; erased when the solve ends.
class ProgressLine {
  public:
    // Shown only when enabled (stderr is a terminal and no --quiet).
    ProgressLine(std::FILE* out, bool enabled);
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void Update(long iteration, long objectiveTerms, float change);
    // The same for any other long work: text gets the seconds so far.
    void UpdateWith(const std::function<std::string(double seconds)>& text);
    // Blanks the line and leaves the cursor at its start.
    void Erase();

  private:
    using Clock = std::chrono::steady_clock;
    std::FILE* out_;
    bool enabled_;
    Clock::time_point start_;
    Clock::time_point next_;
    std::size_t shown_ = 0; // characters of the line on screen
};

bool StderrIsTerminal();

// The text of the line.
std::string ProgressText(long iteration, long objectiveTerms, double seconds, float change);

} // namespace gradijent
