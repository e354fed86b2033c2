#pragma once

// Extended: the precision every expression of the method is evaluated in, the
// x87 80-bit format (64-bit significand, 15-bit exponent, round to nearest
// even). Where the compiler's long double is exactly that format it is long
// double and costs nothing; elsewhere (AArch64, MSVC, Apple Silicon,
// WebAssembly), or when GRADIJENT_SOFT_EXTENDED is defined, it is the
// software type that gives the same bits.

#include "poly/soft_extended.hpp"

#include <cfloat>
#include <cmath>

#if !defined(GRADIJENT_SOFT_EXTENDED) &&                                                           \
    !(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381)
#define GRADIJENT_SOFT_EXTENDED 1
#endif

namespace gradijent {

#if defined(GRADIJENT_SOFT_EXTENDED)

using Extended = SoftExtended;
inline constexpr bool kSoftExtended = true;

inline bool IsNaN(Extended v) {
    return v.IsNaN();
}
inline bool IsInf(Extended v) {
    return v.IsInf();
}
inline bool SignBit(Extended v) {
    return v.SignBit();
}
inline Extended AbsExt(Extended v) {
    return v.SignBit() ? -v : v;
}
inline Extended FromSoftExtended(SoftExtended v) {
    return v;
}

#else

using Extended = long double;
inline constexpr bool kSoftExtended = false;

inline bool IsNaN(Extended v) {
    return std::isnan(v);
}
inline bool IsInf(Extended v) {
    return std::isinf(v);
}
inline bool SignBit(Extended v) {
    return std::signbit(v);
}
inline Extended AbsExt(Extended v) {
    return std::fabs(v);
}

// The same value in the x87 unit's own format: exact, the formats are one.
inline Extended FromSoftExtended(SoftExtended v) {
    if (v.IsNaN()) {
        return std::nanl("");
    }
    long double magnitude = HUGE_VALL;
    if (!v.IsInf()) {
        const int biased = v.SignExponent() & 0x7FFF;
        magnitude = std::ldexp(static_cast<long double>(v.Significand()),
                               (biased == 0 ? 1 : biased) - SoftExtended::kBias - 63);
    }
    return v.SignBit() ? -magnitude : magnitude;
}

#endif

} // namespace gradijent
