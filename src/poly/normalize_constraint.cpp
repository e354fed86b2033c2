/*
 * Brings both sides of an inequality onto one side by string editing alone: the line is cut at the
 * first relation sign, one side is negated through FlipSigns, and the two are joined with a sign
 * between them.
 */
#include "poly/normalize_constraint.hpp"

#include "poly/term_arrays.hpp"

namespace gradijent {

namespace {

bool StartsWithSign(const std::string& text) {
    return !text.empty() && IsSign(text[0]);
}

} // namespace

void FlipSigns(std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsSign(text[i]) && !(i >= 1 && text[i - 1] == '^')) {
            text[i] = text[i] == '+' ? '-' : '+';
        }
    }
    // An unsigned first term is positive, so it needs a minus of its own: X^-2+3 becomes -X^-2-3.
    if (!text.empty()) {
        const char first = text[0];
        if (IsDigitChar(first) || first == '.' || first == ',' || IsVariableLetter(first)) {
            text.insert(text.begin(), '-');
        }
    }
}

void NormalizeConstraint(std::string& line) {
    const std::size_t rel = line.find_first_of("<>");
    if (rel == std::string::npos) {
        return;
    }
    const bool less = line[rel] == '<';
    std::string left = line.substr(0, rel);
    std::size_t right_start = rel + 1;
    if (right_start < line.size() && line[right_start] == '=') {
        ++right_start;
    }
    std::string right = line.substr(right_start);

    // The '=' of the forms =< and => stands at the end of the left side.
    const bool equals_before = !left.empty() && left.back() == '=';
    if (equals_before) {
        left.pop_back();
    }
    // X+Y<=5 becomes X+Y-5, and X>=2-Y becomes 2-Y-X.
    if (less) {
        FlipSigns(right);
        if (!right.empty() && !StartsWithSign(right)) {
            right.insert(right.begin(), '+');
        }
        line = left + right;
    } else {
        FlipSigns(left);
        // An empty left side must add nothing; the branch below would leave a dangling '+' after
        // the right side.
        if (left.empty()) {
            line = right;
        } else {
            if (!StartsWithSign(left)) {
                left.insert(left.begin(), '+');
            }
            line = right + left;
        }
    }
}

} // namespace gradijent
