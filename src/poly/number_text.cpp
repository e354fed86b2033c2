#include "poly/number_text.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace gradijent {

namespace {

// Below this magnitude value * 10^5 is exact in extended precision (a Single
// has 24 significant bits, 10^5 needs 17) and fits an unsigned 64-bit integer.
constexpr long double kFastLimit = 9.0e13L;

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

void AppendFixedFast(std::string& out, long double magnitude) {
    std::uint64_t rounded;
    if (magnitude < kDoubleLimit) {
        const double scaled = static_cast<double>(magnitude) * 100000.0;
        rounded = static_cast<std::uint64_t>(scaled + 0.5);
    } else {
        const long double scaled = magnitude * 100000.0L;
        rounded = static_cast<std::uint64_t>(std::floor(scaled + 0.5L));
    }
    AppendScaled(out, rounded);
}

// The 18 significant digits and the decimal exponent of a positive finite value.
struct Expansion {
    char digits[18];
    int exponent;
};

Expansion EighteenDigits(long double magnitude) {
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

void AppendScientific(std::string& out, long double magnitude) {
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
void AppendFixedLarge(std::string& out, long double magnitude) {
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
    const long double magnitude = std::fabs(static_cast<long double>(value));
    if (magnitude < kFastLimit) {
        AppendFixedFast(out, magnitude);
    } else if (magnitude < 1.0e36L) {
        AppendFixedLarge(out, magnitude);
    } else {
        AppendScientific(out, magnitude);
    }
    return out;
}

} // namespace gradijent
