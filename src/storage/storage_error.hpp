#pragma once

#include <stdexcept>
#include <string>

namespace gradijent {

// A file that could not be written. The dialogs catch it and show its text in an
// error box; whatever the command would have done after the write is not done.
class StorageError : public std::runtime_error {
  public:
    explicit StorageError(const std::string& message) : std::runtime_error(message) {}
};

// "Fajl zad7.txt nije moguce snimiti." for the file zad7.txt.
std::string CannotWriteMessage(const std::string& fileName);

} // namespace gradijent
