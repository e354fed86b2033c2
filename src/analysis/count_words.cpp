#include "analysis/count_words.hpp"

namespace gradijent {

std::string CountOf(std::int64_t count, const NounForms& forms) {
    // The form follows the last two digits of the magnitude: 11 to 14 take the plural.
    const std::uint64_t magnitude =
        count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    const std::uint64_t lastTwo = magnitude % 100;
    const std::uint64_t last = magnitude % 10;
    const char* noun = forms.many;
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1) {
            noun = forms.one;
        } else if (last >= 2 && last <= 4) {
            noun = forms.few;
        }
    }
    return std::to_string(count) + " " + noun;
}

} // namespace gradijent
