/*
 * Narrows a view from both ends and copies out what remains between the two indices.
 */
#include "poly/trim.hpp"

namespace gradijent {

namespace {
bool IsTrimmed(char c) {
    // Without the cast, bytes from 128 up would be negative where char is signed, and get cut.
    return static_cast<unsigned char>(c) <= 32;
}
} // namespace

std::string Trim(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsTrimmed(text[first])) {
        ++first;
    }
    while (last > first && IsTrimmed(text[last - 1])) {
        --last;
    }
    return std::string(text.substr(first, last - first));
}

} // namespace gradijent
