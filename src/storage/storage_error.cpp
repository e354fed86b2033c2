/*
 * Builds the text for a failed write around the file's name.
 */
#include "storage/storage_error.hpp"

namespace gradijent {

std::string CannotWriteMessage(const std::string& fileName) {
    return "Fajl " + fileName + " nije moguce snimiti.";
}

} // namespace gradijent
