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

long double ExactPowerOfTen(int n) {
    static const auto table = [] {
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
    return table.p[n];
}

// strtold in the "C" locale, whatever locale the application has set.
long double StrToLongDoubleC(const std::string& text) {
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtold_l(text.c_str(), nullptr, c_locale);
}

// The value of digits × 10^exponent, correctly rounded to extended precision.
long double ScaleDigits(std::string_view digits, long long exponent) {
    std::size_t first = 0;
    while (first < digits.size() && digits[first] == '0') {
        ++first;
    }
    digits.remove_prefix(first);
    if (digits.empty()) {
        return 0.0L;
    }
    if (digits.size() <= 19 && exponent >= -kExactPowers && exponent <= kExactPowers) {
        // Both operands exact: one correctly rounded operation.
        std::uint64_t mantissa = 0;
        for (char c : digits) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        }
        const auto m = static_cast<long double>(mantissa);
        return exponent >= 0 ? m * ExactPowerOfTen(static_cast<int>(exponent))
                             : m / ExactPowerOfTen(static_cast<int>(-exponent));
    }
    std::string text(digits);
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
    std::string digits;
    long long fraction_digits = 0;
    bool point = false;
    while (i < n) {
        const char c = text[i];
        if (IsDigit(c)) {
            digits.push_back(c);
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
        well_formed = i > exponent_start && !digits.empty();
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
    if (digits.empty()) {
        return 0.0L;
    }
    const long double magnitude = ScaleDigits(digits, exponent - fraction_digits);
    return negative ? -magnitude : magnitude;
}

} // namespace gradijent
