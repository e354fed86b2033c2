/*
 * Formats numbers for ticks and contour labels as briefly as it can. LabelText picks the fixed or
 * the scientific form by magnitude, and both drop their trailing zeros.
 */
#include "app/history/label_text.hpp"

#include "poly/numbers.hpp"

#include <charconv>
#include <cmath>

namespace gradijent {

namespace {

constexpr double kSmallestFixed = 1e-4;
constexpr double kLargestFixed = 1e7;

// "2.50000" -> "2.5", "10.00000" -> "10".
std::string WithoutTrailingZeros(std::string text) {
    if (text.find('.') == std::string::npos) {
        return text;
    }
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// Three decimals in the mantissa: 12345678 gives "1.235e+07" and then "1.235E+07". The value must
// be finite, since the text of an infinity or NaN has no exponent to split at.
std::string Scientific(double value) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 3);
    std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    std::string exponent = text.substr(e + 1);
    return WithoutTrailingZeros(text.substr(0, e)) + "E" + exponent;
}

} // namespace

std::string LabelText(double value) {
    const double magnitude = std::fabs(value);
    if (!std::isfinite(value)) {
        return "?";
    }
    // Zero lies below kSmallestFixed and would otherwise come out in scientific form; negative
    // zero also loses its sign here.
    if (magnitude == 0.0) {
        return "0";
    }
    if (magnitude < kSmallestFixed || magnitude >= kLargestFixed) {
        return Scientific(value);
    }
    return WithoutTrailingZeros(NumberText(static_cast<float>(value)));
}

} // namespace gradijent
