#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gradijent {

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

// Every term of a text with its sign, cut at the term boundaries, no limit on
// their number; the empty text has none.
std::vector<std::string> SplitAllTerms(std::string_view text);

} // namespace gradijent
