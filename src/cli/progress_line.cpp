/*
 * Rewrites one terminal line in place to show how far long work has come. Update hands its numbers
 * to UpdateWith, which drops calls made before next_ and builds the text only for those it shows.
 * UpdateWith and Erase share shown_, the width that has to be covered with spaces.
 */
#include "cli/progress_line.hpp"

#include "poly/numbers.hpp"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace gradijent {

namespace {
constexpr std::chrono::milliseconds kInterval(100);
}

bool StderrIsTerminal() {
#ifdef _WIN32
    return _isatty(2) != 0;
#else
    return isatty(2) != 0;
#endif
}

std::string ProgressText(long iteration, long objectiveTerms, double seconds, float change) {
    char time[32];
    std::snprintf(time, sizeof time, "%.1f s", seconds);
    return "Iteracija " + std::to_string(iteration) + ", clanova funkcije " +
           std::to_string(objectiveTerms) + ", " + time + ", |dF|=" + NumberText(change);
}

ProgressLine::ProgressLine(std::FILE* out, bool enabled)
    : out_(out), enabled_(enabled), start_(Clock::now()), next_(start_ + kInterval) {}

void ProgressLine::Update(long iteration, long objectiveTerms, float change) {
    UpdateWith(
        [&](double seconds) { return ProgressText(iteration, objectiveTerms, seconds, change); });
}

void ProgressLine::UpdateWith(const std::function<std::string(double seconds)>& makeText) {
    if (!enabled_) {
        return;
    }
    const Clock::time_point now = Clock::now();
    if (now < next_) {
        return;
    }
    // Counted from this call and not from the old deadline, so that a long gap is not followed by
    // a burst of rewrites.
    next_ = now + kInterval;
    const std::string text = makeText(std::chrono::duration<double>(now - start_).count());
    // Padded over a longer line before it, and back to the line's start.
    std::string line = "\r" + text;
    if (text.size() < shown_) {
        line.append(shown_ - text.size(), ' ');
    }
    // Holds the widest text since the last Erase: after 50 characters, a text of 44 gets 6 spaces
    // and shown_ stays 50, so Erase still blanks the whole width.
    shown_ = text.size() > shown_ ? text.size() : shown_;
    std::fputs(line.c_str(), out_);
    std::fflush(out_);
}

void ProgressLine::Erase() {
    if (!enabled_ || shown_ == 0) {
        return;
    }
    const std::string blank = "\r" + std::string(shown_, ' ') + "\r";
    std::fputs(blank.c_str(), out_);
    std::fflush(out_);
    shown_ = 0;
}

} // namespace gradijent
