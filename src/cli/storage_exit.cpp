/*
 * Turns the outcome of a storage operation into an exit status and writes its message, if there is
 * one, on the way. ChangeExit builds on StorageExit, so the message is written once and only the
 * status is revised.
 */
#include "cli/storage_exit.hpp"

#include "cli/terminal_text.hpp"
#include "storage/text_file.hpp"

namespace gradijent::cli {

namespace {
constexpr int kRefused = 1;
constexpr int kFileError = 2;
} // namespace

void WriteMessageLines(const std::string& text, std::ostream& out) {
    for (const std::string& line : SplitLines(text)) {
        out << VisibleText(line) << '\n';
    }
}

int StorageExit(const StorageResult& result, std::ostream& out) {
    if (result.message == StorageMessage::None) {
        return 0;
    }
    WriteMessageLines(result.Text(), out);
    return result.IsWriteError() || result.IsReadError() ? kFileError : kRefused;
}

int ChangeExit(const StorageResult& result, std::ostream& out) {
    const int status = StorageExit(result, out);
    // These three give 2 whatever StorageExit returned; other messages keep its status.
    switch (result.message) {
    case StorageMessage::NoTaskChosen:
    case StorageMessage::ChosenTaskMissing:
    case StorageMessage::TaskBroken:
        return kFileError;
    default:
        return status;
    }
}

int ListExit(const TaskList& list, std::ostream& out) {
    if (list.message == StorageMessage::None) {
        return 0;
    }
    WriteMessageLines(StorageMessageText(list.message), out);
    // A message that is no read error has been written by now, but still counts as success.
    return IsFileReadError(list.message) ? kFileError : 0;
}

} // namespace gradijent::cli
