#include "poly/numbers.hpp"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace gradijent {

namespace {

// Below this magnitude value * 10^5 is exact in extended precision (a Single
// has 24 significant bits, 10^5 needs 17) and fits an unsigned 64-bit integer.
constexpr Extended kFastLimit = 9.0e13L;

void AppendUnsigned(std::string& out, std::uint64_t n) {
    char buf[24];
    int len = 0;
    do {
        buf[len++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (len > 0) {
        out.push_back(buf[--len]);
    }
}

// Below this magnitude value * 10^5 + 0.5 is exact even in double: a Single has
// 24 significant bits, 10^5 needs 17, and the sum stays below 2^52. The common
// case then needs no x87 rounding-mode changes at all.
constexpr double kDoubleLimit = 4.0e10;

// Writes the rounded value (in units of 10^-5) with its point into out.
void AppendScaled(std::string& out, std::uint64_t rounded) {
    char buf[32];
    char* end = buf + sizeof buf;
    char* p = end;
    for (int i = 0; i < 5; ++i) {
        *--p = static_cast<char>('0' + rounded % 10);
        rounded /= 10;
    }
    *--p = '.';
    do {
        *--p = static_cast<char>('0' + rounded % 10);
        rounded /= 10;
    } while (rounded != 0);
    out.append(p, static_cast<std::size_t>(end - p));
}

void AppendFixedFast(std::string& out, Extended magnitude) {
    std::uint64_t rounded;
    if (magnitude < kDoubleLimit) {
        const double scaled = static_cast<double>(magnitude) * 100000.0;
        rounded = static_cast<std::uint64_t>(scaled + 0.5);
    } else {
        const Extended scaled = magnitude * 100000.0L;
        rounded = static_cast<std::uint64_t>(std::floor(scaled + 0.5L));
    }
    AppendScaled(out, rounded);
}

// The 18 significant digits and the decimal exponent of a positive finite value.
struct Expansion {
    char digits[18];
    int exponent;
};

Expansion EighteenDigits(Extended magnitude) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", magnitude);
    Expansion e{};
    int k = 0;
    const char* p = buf;
    for (; *p != 'e' && *p != '\0'; ++p) {
        if (*p >= '0' && *p <= '9' && k < 18) {
            e.digits[k++] = *p;
        }
    }
    e.exponent = (*p == 'e') ? std::atoi(p + 1) : 0;
    return e;
}

void AppendScientific(std::string& out, Extended magnitude) {
    Expansion e = EighteenDigits(magnitude);
    int mantissa[6];
    for (int i = 0; i < 6; ++i) {
        mantissa[i] = e.digits[i] - '0';
    }
    if (e.digits[6] >= '5') {
        int i = 5;
        while (i >= 0 && mantissa[i] == 9) {
            mantissa[i] = 0;
            --i;
        }
        if (i >= 0) {
            ++mantissa[i];
        } else {
            mantissa[0] = 1;
            ++e.exponent;
        }
    }
    out.push_back(static_cast<char>('0' + mantissa[0]));
    out.push_back('.');
    for (int i = 1; i < 6; ++i) {
        out.push_back(static_cast<char>('0' + mantissa[i]));
    }
    out.push_back('E');
    out.push_back(e.exponent < 0 ? '-' : '+');
    const int exponent = std::abs(e.exponent);
    if (exponent < 10) {
        out.push_back('0');
    }
    AppendUnsigned(out, static_cast<std::uint64_t>(exponent));
}

// Singles from 9e13 on are whole numbers; beyond 18 digits the expansion keeps
// only its first 18 and the rest are zeros.
void AppendFixedLarge(std::string& out, Extended magnitude) {
    if (magnitude < 1.0e18L) {
        AppendUnsigned(out, static_cast<std::uint64_t>(magnitude));
    } else {
        const Expansion e = EighteenDigits(magnitude);
        out.append(e.digits, 18);
        out.append(static_cast<std::size_t>(e.exponent - 17), '0');
    }
    out.append(".00000");
}

} // namespace

std::string NumberText(float value) {
    std::string out;
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::signbit(value)) {
        out.push_back('-');
    }
    if (std::isinf(value)) {
        return out + "INF";
    }
    const Extended magnitude = std::fabs(static_cast<Extended>(value));
    if (magnitude < kFastLimit) {
        AppendFixedFast(out, magnitude);
    } else if (magnitude < 1.0e36L) {
        AppendFixedLarge(out, magnitude);
    } else {
        AppendScientific(out, magnitude);
    }
    return out;
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Powers of ten that Extended holds exactly (5^27 < 2^64).
constexpr int kExactPowers = 27;

constexpr auto kPowersOfTen = [] {
    struct Table {
        Extended p[kExactPowers + 1];
    } t{};
    Extended v = 1.0L;
    for (int i = 0; i <= kExactPowers; ++i) {
        t.p[i] = v;
        v *= 10.0L;
    }
    return t;
}();

Extended ExactPowerOfTen(int n) {
    return kPowersOfTen.p[n];
}

// strtold in the "C" locale, whatever locale the application has set.
Extended StrToLongDoubleC(const std::string& text) {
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
Extended ScaleDigits(const Digits& digits, long long exponent) {
    if (digits.significant == 0) {
        return 0.0L;
    }
    if (digits.dropped == 0 && exponent >= -kExactPowers && exponent <= kExactPowers) {
        // Both operands exact: one correctly rounded operation.
        const auto m = static_cast<Extended>(digits.leading);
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

Extended ReadNumber(std::string_view text) {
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
    const Extended magnitude = ScaleDigits(digits, exponent - fraction_digits);
    return negative ? -magnitude : magnitude;
}

namespace {
bool IsTrimmed(char c) {
    return static_cast<unsigned char>(c) <= 32;
}
} // namespace

std::string Trim(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsTrimmed(text[first])) {
        ++first;
    }
    while (last > first && IsTrimmed(text[last - 1])) {
        --last;
    }
    return std::string(text.substr(first, last - first));
}

} // namespace gradijent
