#pragma once

#include <string>
#include <string_view>

namespace gradijent {

inline bool BeginsWithSign(std::string_view text) {
    return !text.empty() && (text[0] == '+' || text[0] == '-');
}

// Symbolic results are signed pieces laid end to end, so a piece that carries
// no sign of its own needs a "+" to stay a separate term.
inline void AppendSignedPiece(std::string& result, std::string_view piece) {
    if (!BeginsWithSign(piece)) {
        result.push_back('+');
    }
    result.append(piece);
}

} // namespace gradijent
