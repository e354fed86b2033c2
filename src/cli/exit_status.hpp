#pragma once

#include "solver/run.hpp"
#include "storage/storage_result.hpp"

namespace gradijent::cli {

// The exit statuses of gradijent-cli, decided here and nowhere else.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1; // refused with a message
inline constexpr int kExitUsage = 2;   // usage error, or a file that cannot be read or written
inline constexpr int kExitDiverged = 3;
inline constexpr int kExitStopped = 4;      // iteration bound, bound on terms or Ctrl+C
inline constexpr int kExitFault = 5;        // arithmetic fault or out of memory
inline constexpr int kExitWorkingWrong = 6; // check: a number of the working is wrong

// The status of a solve by the reason its run ended.
int ExitStatusOf(const Ending& ending);

// The status of a storage command: 0 done, 1 refused with a message, 2 a file that could
// not be read, written or deleted. The message goes to standard error first, "\r" as a
// new line.
int StorageExit(const StorageResult& result);

// Standard output that could not be written (a full disk, a closed descriptor) is an
// error, not a success.
int CheckedExit(int status);

} // namespace gradijent::cli
