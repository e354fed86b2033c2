#pragma once

// Ctrl+C during a solve: the solve stops at the next iteration and reports
// what it has. POSIX delivers SIGINT; a Windows console sends a control event
// to a handler thread instead.

namespace gradijent {

void InstallInterruptHandler();
bool InterruptRequested();

} // namespace gradijent
