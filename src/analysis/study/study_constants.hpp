#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gradijent {

// The most constants one study solves with: each is a whole solve.
inline constexpr std::size_t kMaxStudyConstants = 20;

// -1, -10, ..., -10000 for max; the same magnitudes positive for min, since the penalty
// K*g^2 must lower F for max and raise it for min.
std::vector<long long> DefaultStudyConstants(bool maximize);

// Comma-separated integers, blanks around each allowed ("-1, -10,-100"); nullopt for an
// empty list or item, anything but an optional sign and up to ten digits, or more than
// kMaxStudyConstants items.
std::optional<std::vector<long long>> ReadStudyConstants(std::string_view text);

// What a front end says when ReadStudyConstants refused a list.
std::string StudyConstantsRefusal();

// The list as ReadStudyConstants reads it back: "-1,-10,-100".
std::string StudyConstantsText(const std::vector<long long>& constants);

// Whether K punishes a violated constraint: negative for max, positive for min.
bool HasPenaltySign(long long constant, bool maximize);

} // namespace gradijent
