#pragma once

#include <vector>

namespace gradijent {

constexpr int kFewestContourLevels = 10;
constexpr int kMostContourLevels = 15;

// Between kFewestContourLevels and kMostContourLevels equally spaced values strictly
// inside (low, high), on a round step where one fits; none when the range is empty or
// not finite (a constant objective has no contour lines).
std::vector<double> ContourLevels(double low, double high);

} // namespace gradijent
