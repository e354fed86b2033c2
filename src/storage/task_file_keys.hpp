#pragma once

namespace gradijent {

// The key lines of a task file, each followed by its value line.
inline constexpr const char* kKeyName = "brojzad";
inline constexpr const char* kKeyObjective = "fccilja";
inline constexpr const char* kKeyConstraints = "ogranicenja";
inline constexpr const char* kKeyStartX = "poctacx";
inline constexpr const char* kKeyStartY = "poctacy";
inline constexpr const char* kKeyAccuracy = "tacnost";
inline constexpr const char* kKeyConstant = "konstanta";

} // namespace gradijent
