#include "poly/read_number.hpp"

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace gradijent {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Powers of ten that long double holds exactly (5^27 < 2^64).
constexpr int kExactPowers = 27;

constexpr auto kPowersOfTen = [] {
    struct Table {
        long double p[kExactPowers + 1];
    } t{};
    long double v = 1.0L;
    for (int i = 0; i <= kExactPowers; ++i) {
        t.p[i] = v;
        v *= 10.0L;
    }
    return t;
}();

long double ExactPowerOfTen(int n) {
    return kPowersOfTen.p[n];
}

// strtold in the "C" locale, whatever locale the application has set.
long double StrToLongDoubleC(const std::string& text) {
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtold_l(text.c_str(), nullptr, c_locale);
}

// The mantissa digits of a text: the first 19 significant ones as an integer,
// and where they stand, so that most texts need no string at all.
struct Digits {
    std::string_view text; // the stretch holding the digits (and maybe one point)
    std::uint64_t leading = 0;
    int significant = 0;
    long long dropped = 0; // significant digits beyond the 19 kept
};

// The value of all the digits as one integer × 10^exponent, correctly rounded
// to extended precision.
long double ScaleDigits(const Digits& digits, long long exponent) {
    if (digits.significant == 0) {
        return 0.0L;
    }
    if (digits.dropped == 0 && exponent >= -kExactPowers && exponent <= kExactPowers) {
        // Both operands exact: one correctly rounded operation.
        const auto m = static_cast<long double>(digits.leading);
        return exponent >= 0 ? m * ExactPowerOfTen(static_cast<int>(exponent))
                             : m / ExactPowerOfTen(static_cast<int>(-exponent));
    }
    std::string text;
    for (char c : digits.text) {
        if (IsDigit(c)) {
            text.push_back(c);
        }
    }
    text += 'e';
    text += std::to_string(exponent);
    return StrToLongDoubleC(text);
}

} // namespace

long double ReadNumber(std::string_view text) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    Digits digits;
    bool any_digit = false;
    const std::size_t digits_start = i;
    long long fraction_digits = 0;
    bool point = false;
    while (i < n) {
        const char c = text[i];
        if (IsDigit(c)) {
            any_digit = true;
            if (digits.significant < 19) {
                if (digits.significant > 0 || c != '0') {
                    digits.leading = digits.leading * 10 + static_cast<std::uint64_t>(c - '0');
                    ++digits.significant;
                }
            } else {
                ++digits.dropped;
            }
            if (point) {
                ++fraction_digits;
            }
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        ++i;
    }
    digits.text = text.substr(digits_start, i - digits_start);
    bool well_formed = true;
    long long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponent_negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            exponent_negative = text[i] == '-';
            ++i;
        }
        const std::size_t exponent_start = i;
        while (i < n && IsDigit(text[i])) {
            if (exponent < 100000) {
                exponent = exponent * 10 + (text[i] - '0');
            }
            ++i;
        }
        well_formed = i > exponent_start && any_digit;
        if (exponent_negative) {
            exponent = -exponent;
        }
    }
    if (i != n) {
        well_formed = false;
    }
    if (!well_formed) {
        return ScaleDigits(digits, 0);
    }
    if (!any_digit) {
        return 0.0L;
    }
    const long double magnitude = ScaleDigits(digits, exponent - fraction_digits);
    return negative ? -magnitude : magnitude;
}

} // namespace gradijent
