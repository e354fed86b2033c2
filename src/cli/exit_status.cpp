/*
 * Turns the outcome of a solve, of a storage command or of the printing itself into an exit
 * status. The first two map an ending or a storage result to a status; the last takes a status
 * already decided and confirms that standard output took the text.
 */
#include "cli/exit_status.hpp"

#include "cli/terminal_text.hpp"
#include "storage/text_file.hpp"

#include <iostream>

namespace gradijent::cli {

int ExitStatusOf(const Ending& ending) {
    switch (ending.reason) {
    case EndingReason::Converged:
        return kExitDone;
    case EndingReason::InputRefused:
    case EndingReason::StartOutside:
        return kExitRefused;
    case EndingReason::Diverged:
        return kExitDiverged;
    case EndingReason::IterationBound:
    case EndingReason::TermBound:
    case EndingReason::Cancelled:
        return kExitStopped;
    case EndingReason::ArithmeticFault:
    case EndingReason::OutOfMemory:
        return kExitFault;
    }
    // Reached only by a value outside the listed reasons; it counts as a fault, not a success.
    return kExitFault;
}

int StorageExit(const StorageResult& result) {
    if (result.message != StorageMessage::None) {
        WriteMessageLines(result.Text(), std::cerr);
    }
    // An index that cannot be read stops a save just as it stops the list.
    if (result.IsWriteError() || result.IsReadError() ||
        result.message == StorageMessage::IndexUnreadable) {
        return kExitUsage;
    }
    return result.message == StorageMessage::None ? kExitDone : kExitRefused;
}

int CheckedExit(int status) {
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "Izlaz nije moguce ispisati.\n";
        // Only a success is overturned: a status such as kExitWorkingWrong says more and is kept.
        return status == kExitDone ? kExitUsage : status;
    }
    return status;
}

} // namespace gradijent::cli
