#pragma once

#include <string>

namespace gradijent {

// Rewrites a polynomial text in place as its negation; a sign directly after
// '^' belongs to an exponent and is kept.
void FlipSigns(std::string& text);

// Rewrites one constraint line in place into the text g with the meaning g <= 0:
// left<right gives left-right, left>right gives right-left. An empty side counts
// as 0. A line without '<' or '>' is taken as g itself.
void NormalizeConstraint(std::string& line);

} // namespace gradijent
