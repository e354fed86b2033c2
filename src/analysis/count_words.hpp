#pragma once
// A count with its noun in the form Bosnian grammar gives it: "1 clan", "3 clana",
// "5 clanova", and 11 to 14 always as the last ("12 clanova", "22 clana").
#include <cstdint>
#include <string>

namespace gradijent {

// The noun's forms: after 1 (and 21, 31, ...), after 2-4 (22-24, ...), after the others.
struct NounForms {
    const char* one;
    const char* few;
    const char* many;
};

inline constexpr NounForms kTermForms{"clan", "clana", "clanova"};

std::string CountOf(std::int64_t count, const NounForms& forms);

} // namespace gradijent
