/*
 * Cuts a polynomial text into terms in several shapes: the first three, a head and its rest, the
 * whole list, or groups of three. The cuts before a fourth term come from FourthTermStart, the
 * splitting within a text from ForEachTerm.
 */
#include "algebra/terms.hpp"

#include "poly/term_arrays.hpp"

namespace gradijent {

namespace {

// The position of the sign in front of the fourth term, or npos.
std::size_t FourthTermStart(std::string_view text) {
    // The third boundary is the start of the fourth term: in 1+2X+3Y-4 they stand at 1, 4 and 7,
    // so the result is 7.
    int boundaries = 0;
    for (std::size_t p = 1; p < text.size(); ++p) {
        if (IsTermBoundary(text, p) && ++boundaries == 3) {
            return p;
        }
    }
    return std::string_view::npos;
}

} // namespace

ThreeTerms SplitThreeTerms(std::string_view text) {
    ThreeTerms terms{kAbsent, kAbsent, kAbsent};
    std::string* const slots[] = {&terms.t1, &terms.t2, &terms.t3};
    std::size_t next = 0;
    ForEachTerm(text, [&](std::string_view term) {
        // Further terms are still visited but dropped.
        if (next < 3) {
            slots[next++]->assign(term);
        }
    });
    return terms;
}

std::string SplitAfterThirdTerm(std::string& text) {
    const std::size_t cut = FourthTermStart(text);
    if (cut == std::string_view::npos) {
        return kAbsent;
    }
    // The rest must be copied out before text is shortened.
    std::string rest = text.substr(cut);
    text.resize(cut);
    return rest;
}

std::vector<std::string> SplitAllTerms(std::string_view text) {
    std::vector<std::string> terms;
    ForEachTerm(text, [&](std::string_view term) { terms.emplace_back(term); });
    return terms;
}

// The views point into the caller's text, which must outlive them.
std::vector<std::string_view> TermsInGroupsOfThree(std::string_view text) {
    std::vector<std::string_view> terms;
    while (true) {
        const std::size_t cut = FourthTermStart(text);
        const std::string_view group = text.substr(0, cut);
        ForEachTerm(group, [&](std::string_view term) { terms.push_back(term); });
        if (cut == std::string_view::npos) {
            return terms;
        }
        // A cut lies at 3 or later, so the text shrinks each round and the loop ends.
        text.remove_prefix(cut);
    }
}

} // namespace gradijent
