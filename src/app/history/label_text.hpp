#pragma once

#include <string>

namespace gradijent {

// A tick or contour label: the number as the log writes it (NumberText) without the
// trailing zeros, "2.5" for 2.50000 and "10" for 10.00000; magnitudes below 0.0001 or
// of 10^7 and more in a short scientific form, "1.5E+30", since a fixed form of them is
// either all zeros or too long for a label.
std::string LabelText(double value);

} // namespace gradijent
