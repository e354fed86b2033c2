#pragma once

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

} // namespace gradijent::test
