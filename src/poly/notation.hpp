#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace gradijent {

// One coefficient per term of a polynomial text, in text order.
using dNizKoef = std::vector<float>;
// The exponent slots of the terms in text order (two for a product XY).
using dNizEksp = std::vector<std::uint8_t>;

inline bool IsVariableLetter(char c) {
    return c == 'X' || c == 'Y' || c == 'x' || c == 'y';
}

inline bool IsSign(char c) {
    return c == '+' || c == '-';
}

inline bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

// A '+' or '-' after the first position that does not directly follow '^'
// ends a term and is the sign of the next one.
inline bool IsTermBoundary(std::string_view text, std::size_t i) {
    return i >= 1 && i < text.size() && IsSign(text[i]) && text[i - 1] != '^';
}

} // namespace gradijent
