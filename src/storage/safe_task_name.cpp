/*
 * Scans the name byte by byte and stops at the first forbidden one; an empty name passes.
 */
#include "storage/safe_task_name.hpp"

namespace gradijent {

bool IsSafeTaskName(std::string_view name) {
    for (const char c : name) {
        // Where char is signed, bytes from 128 up are negative and would count as below 32 without
        // the cast.
        const auto code = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || code < 32 || code == 127) {
            return false;
        }
    }
    return true;
}

} // namespace gradijent
