#include "cli/input_lines.hpp"

#include "cli/interrupt.hpp"

#if defined(_WIN32)
#include <iostream>
#else
#include <cerrno>
#include <csignal>
#include <sys/select.h>
#include <unistd.h>
#endif

namespace gradijent::cli {

namespace {

#if !defined(_WIN32)
// The program's signal mask before the reading, and the one in the wait for input: the
// same with SIGINT let through.
sigset_t previousMask;
sigset_t waitingMask;

// A Ctrl+C held back while an answer was judged: no further line is taken after it.
bool InterruptPending() {
    sigset_t pending;
    sigemptyset(&pending);
    return sigpending(&pending) == 0 && sigismember(&pending, SIGINT) == 1;
}
#endif

} // namespace

InputLines::InputLines() {
    InstallInterruptHandler();
#if !defined(_WIN32)
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    sigprocmask(SIG_BLOCK, &interrupt, &previousMask);
    waitingMask = previousMask;
    sigdelset(&waitingMask, SIGINT);
#endif
}

InputLines::~InputLines() {
#if !defined(_WIN32)
    // A Ctrl+C still held back is delivered to the flag before the default comes back.
    sigprocmask(SIG_SETMASK, &previousMask, nullptr);
#endif
    RemoveInterruptHandler();
}

#if defined(_WIN32)

// A console's Ctrl+C makes the pending read fail, which ends the reading as well.
std::optional<std::string> InputLines::Next() {
    std::string line;
    if (ended_ || !std::getline(std::cin, line)) {
        ended_ = true;
        interrupted_ = InterruptRequested();
        return std::nullopt;
    }
    return line;
}

#else

std::optional<std::string> InputLines::Next() {
    while (true) {
        if (!interrupted_ && (InterruptRequested() || InterruptPending())) {
            ended_ = interrupted_ = true;
        }
        if (interrupted_) {
            return std::nullopt;
        }
        const std::size_t end = buffer_.find('\n');
        if (end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        if (ended_) {
            if (buffer_.empty()) {
                return std::nullopt;
            }
            // The last line without its line end.
            std::string line;
            line.swap(buffer_);
            return line;
        }
        // SIGINT is let through only while waiting here: it either came before (and is
        // pending, so the wait returns at once) or comes during the wait.
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(0, &readable);
        const int ready = pselect(1, &readable, nullptr, nullptr, nullptr, &waitingMask);
        if (ready < 0) {
            if (errno != EINTR) {
                ended_ = true;
            }
            continue;
        }
        char bytes[4096];
        const ssize_t got = read(0, bytes, sizeof bytes);
        if (got > 0) {
            buffer_.append(bytes, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            ended_ = true;
        }
    }
}

#endif

} // namespace gradijent::cli
