#pragma once

#include "poly/arithmetic.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace gradijent::test {

// A random text of 0 to maxLength characters: half of the time drawn from the
// given characters of the notation, otherwise arbitrary bytes. Run under the
// sanitizers, such texts find every read or write outside a text or an array.
inline std::string RandomText(std::mt19937& rng, const char* notation, int maxLength = 200) {
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::strlen(notation)) - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    const bool fromNotation = rng() % 2 == 0;
    std::string text(static_cast<std::size_t>(length(rng)), ' ');
    for (char& c : text) {
        c = fromNotation ? notation[pick(rng)] : static_cast<char>(byte(rng));
    }
    return text;
}

// The characters of terms, of lines in h and of constraints, and "N" of an absent one.
inline constexpr const char* kAlgebraNotation = "XYxyhH0123456789.,+-^<>=N ";

// A Single that is half of the time a plain multiple of 1/8, otherwise any finite bits.
inline float RandomSingle(std::mt19937& rng) {
    if (rng() % 2 == 0) {
        return static_cast<float>(static_cast<int>(rng() % 2001) - 1000) / 8.0f;
    }
    std::uint32_t bits = static_cast<std::uint32_t>(rng());
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return std::isfinite(v) ? v : 0.0f;
}

// Runs one operation on a random text; an arithmetic fault (a number beyond the range
// of a Single, a step without an h^2 term) is a reported outcome, not a failure.
template <class Operation> void Guarded(Operation&& operation) {
    try {
        operation();
    } catch (const ArithmeticFault&) {
    }
}

} // namespace gradijent::test
