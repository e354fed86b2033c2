#pragma once

#include <optional>
#include <string>

namespace gradijent::cli {

// Standard input a line at a time for a conversation with the user (practice): Ctrl+C
// ends the reading as the end of input does, so the command closes with what it has.
// While the object lives, SIGINT only sets the interrupt flag and is held back outside
// the wait for input, so it can neither kill the program halfway through an answer nor
// arrive unseen just before a read.
class InputLines {
  public:
    InputLines();
    ~InputLines();
    InputLines(const InputLines&) = delete;
    InputLines& operator=(const InputLines&) = delete;

    // The next line without its line end; none at the end of input or at Ctrl+C.
    std::optional<std::string> Next();
    // The reading ended at Ctrl+C rather than at the end of input.
    bool Interrupted() const { return interrupted_; }

  private:
    std::string buffer_; // read but not yet given out
    bool ended_ = false;
    bool interrupted_ = false;
};

} // namespace gradijent::cli
