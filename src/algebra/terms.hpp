#pragma once

#include "poly/term_arrays.hpp"
#include "poly/work_poll.hpp"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace gradijent {

// Calls visit(term) for every term of a text, in order, each with its sign. A
// text of one character is its own term; a text that ends in a lone sign loses
// that sign, since the piece before it is complete and nothing follows it.
template <class Visit> void ForEachTerm(std::string_view text, Visit&& visit) {
    const std::size_t n = text.size();
    if (n == 1) {
        visit(text);
        return;
    }
    std::size_t start = 0;
    for (std::size_t p = 1; p < n; ++p) {
        if (IsTermBoundary(text, p)) {
            PollWork();
            visit(text.substr(start, p - start));
            start = p;
        } else if (p + 1 == n) {
            visit(text.substr(start));
        }
    }
}

// The first three terms of a text with their signs; "N" for a missing one.
struct ThreeTerms {
    std::string t1;
    std::string t2;
    std::string t3;
};
ThreeTerms SplitThreeTerms(std::string_view text);

// Cuts text before its fourth term: text becomes the head and the fourth and
// later terms are returned (beginning with the fourth term's sign), or "N".
std::string SplitAfterThirdTerm(std::string& text);

// Every term of a text with its sign, cut as SplitThreeTerms cuts, with no
// limit on their number; the empty text has none.
std::vector<std::string> SplitAllTerms(std::string_view text);

// Every term of a text as the scaling operations meet them: the text is cut
// before every fourth term and each group of three is split by SplitThreeTerms.
// This differs from SplitAllTerms only where a group ends in a lone sign.
std::vector<std::string_view> TermsInGroupsOfThree(std::string_view text);

// Whether a term is written exactly as one of the forms.
inline bool IsOneOf(std::string_view term, std::initializer_list<std::string_view> forms) {
    for (std::string_view form : forms) {
        if (term == form) {
            return true;
        }
    }
    return false;
}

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

// A text built piece by piece: the first piece stands as it is, every later one
// is joined with its sign. A first piece may itself be empty, so "no piece yet"
// is kept apart from an empty text.
struct SignedJoin {
    std::string text;
    bool none = true;

    void Add(std::string_view piece) {
        if (none) {
            text.assign(piece);
            none = false;
        } else {
            AppendSignedPiece(text, piece);
        }
    }
};

} // namespace gradijent
