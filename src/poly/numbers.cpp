#include "poly/numbers.hpp"

#include "poly/exact_decimal.hpp"
#include "poly/soft_extended.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace gradijent {

namespace {

// A Single is exact in double, so the text needs neither extended precision nor
// the C library. Below this magnitude value * 10^5 fits an unsigned 64-bit integer.
constexpr double kFastLimit = 9.0e13;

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

void AppendFixedFast(std::string& out, double magnitude) {
    std::uint64_t rounded;
    if (magnitude < kFiveDecimalExactLimit) {
        // The common case needs no x87 rounding-mode changes at all.
        rounded = FiveDecimalUnits(magnitude);
    } else {
        // Singles from 2^23 on are whole numbers: nothing to round.
        rounded = static_cast<std::uint64_t>(magnitude) * 100000U;
    }
    AppendScaled(out, rounded);
}

// The 18 significant digits and the decimal exponent of a positive value.
struct Expansion {
    char digits[18];
    int exponent;
};

// The first 18 significant digits of a whole-numbered Single from 10^18 on,
// correctly rounded (ties to even), and its decimal exponent. Its value
// m * 2^e is below 2^128, so two 64-bit halves hold it exactly: no printf,
// whose long double support differs between C libraries.
Expansion EighteenDigits(double magnitude) {
    int e = 0;
    const double fraction = std::frexp(magnitude, &e); // magnitude = fraction * 2^e
    std::uint64_t hi = 0;
    std::uint64_t lo = static_cast<std::uint64_t>(std::ldexp(fraction, 24));
    for (int shift = e - 24; shift > 0; --shift) {
        hi = (hi << 1) | (lo >> 63);
        lo <<= 1;
    }
    char all[40]; // least significant first
    int n = 0;
    while (hi != 0 || lo != 0) {
        std::uint64_t rem = 0;
        const std::uint64_t upper = hi / 10;
        lo = wide::Divide(hi % 10, lo, 10, rem);
        hi = upper;
        all[n++] = static_cast<char>('0' + rem);
    }
    Expansion x{};
    x.exponent = n - 1;
    for (int i = 0; i < 18; ++i) {
        x.digits[i] = all[n - 1 - i];
    }
    // The rest against half a unit of the 18th digit.
    bool up = false;
    if (n > 18) {
        const char next = all[n - 19];
        bool rest_nonzero = false;
        for (int i = 0; i < n - 19; ++i) {
            rest_nonzero = rest_nonzero || all[i] != '0';
        }
        up = next > '5' || (next == '5' && (rest_nonzero || ((x.digits[17] - '0') & 1) != 0));
    }
    if (up) {
        int i = 17;
        while (i >= 0 && x.digits[i] == '9') {
            x.digits[i--] = '0';
        }
        if (i >= 0) {
            ++x.digits[i];
        } else {
            x.digits[0] = '1';
            ++x.exponent;
        }
    }
    return x;
}

void AppendScientific(std::string& out, double magnitude) {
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
void AppendFixedLarge(std::string& out, double magnitude) {
    if (magnitude < 1.0e18) {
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
    // No Single lies between 10^36 and its nearest double.
    const double magnitude = std::fabs(static_cast<double>(value));
    if (magnitude < kFastLimit) {
        AppendFixedFast(out, magnitude);
    } else if (magnitude < 1.0e36) {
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
    Extended v(1);
    for (int i = 0; i <= kExactPowers; ++i) {
        t.p[i] = v;
        v = v * Extended(10);
    }
    return t;
}();

Extended ExactPowerOfTen(int n) {
    return kPowersOfTen.p[n];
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
        return Extended(0);
    }
    if (digits.dropped == 0 && exponent >= -kExactPowers && exponent <= kExactPowers) {
        // Both operands exact: one correctly rounded operation.
        const auto m = static_cast<Extended>(digits.leading);
        return exponent >= 0 ? m * ExactPowerOfTen(static_cast<int>(exponent))
                             : m / ExactPowerOfTen(static_cast<int>(-exponent));
    }
    // Exact integer arithmetic: the same bits on every platform, in any locale.
    std::string all;
    for (char c : digits.text) {
        if (IsDigit(c)) {
            all.push_back(c);
        }
    }
    return FromSoftExtended(DecimalToExtended(all, exponent));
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
        return Extended(0);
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
