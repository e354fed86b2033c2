#pragma once

#include <vector>

namespace gradijent {

// Round tick positions (multiples of 1, 2 or 5 times a power of ten) inside [low, high],
// about 'wanted' of them; none for an empty or non-finite range.
std::vector<double> AxisTicks(double low, double high, int wanted);

} // namespace gradijent
