/*
 * Turns Ctrl+C into a flag that running work polls, so that the work stops at a point of its own
 * choosing. The platform's handler sets the flag; InterruptRequested reads it and
 * ThrowIfInterrupted makes an exception of it. Nothing here clears the flag: once set, it stays
 * set even after RemoveInterruptHandler.
 */
#include "cli/interrupt.hpp"

#include <atomic>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <csignal>
#endif

namespace gradijent {

namespace {

std::atomic<bool> interrupted{false};

#if defined(_WIN32)
BOOL WINAPI OnConsoleControl(DWORD event) {
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
        interrupted = true;
        return TRUE; // handled: the process keeps running until the solve stops
    }
    // Other events, such as closing the console, go on to the next handler.
    return FALSE;
}
#else
extern "C" void OnInterrupt(int) {
    interrupted = true;
}
#endif

} // namespace

void InstallInterruptHandler() {
#if defined(_WIN32)
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
#else
    std::signal(SIGINT, OnInterrupt);
#endif
}

void RemoveInterruptHandler() {
#if defined(_WIN32)
    SetConsoleCtrlHandler(OnConsoleControl, FALSE);
#else
    std::signal(SIGINT, SIG_DFL);
#endif
}

bool InterruptRequested() {
    return interrupted.load(std::memory_order_relaxed);
}

void ThrowIfInterrupted() {
    if (InterruptRequested()) {
        throw Interrupted{};
    }
}

} // namespace gradijent
