#pragma once

// Ctrl+C during a solve: the solve stops at the next iteration and reports
// what it has. POSIX delivers SIGINT; a Windows console sends a control event
// to a handler thread instead.

namespace gradijent {

void InstallInterruptHandler();
// Ctrl+C ends the program again at once (work that is quick, or cannot stop halfway).
void RemoveInterruptHandler();
bool InterruptRequested();

// Thrown by ThrowIfInterrupted: the work after a solve (the working of its iterations)
// ends at Ctrl+C too, with what is written so far.
struct Interrupted {};
void ThrowIfInterrupted();

} // namespace gradijent
