#include "poly/soft_extended.hpp"

namespace gradijent {

namespace wide {

std::uint64_t Divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d, std::uint64_t& rem) {
#if defined(GRADIJENT_HAVE_INT128)
    const Uint128 n = (static_cast<Uint128>(hi) << 64) | lo;
    rem = static_cast<std::uint64_t>(n % d);
    return static_cast<std::uint64_t>(n / d);
#elif defined(_MSC_VER) && !defined(__clang__) && defined(_M_X64)
    return _udiv128(hi, lo, d, &rem);
#else
    // Restoring division, one quotient bit per step; hi < d throughout.
    std::uint64_t q = 0;
    for (int i = 0; i < 64; ++i) {
        const bool carry = (hi >> 63) != 0;
        hi = (hi << 1) | (lo >> 63);
        lo <<= 1;
        q <<= 1;
        if (carry || hi >= d) {
            hi -= d;
            q |= 1U;
        }
    }
    rem = hi;
    return q;
#endif
}

} // namespace wide

SoftExtended SoftExtended::Divide(SoftExtended a, SoftExtended b) {
    const bool negative = a.SignBit() != b.SignBit();
    if (a.IsSpecial() || b.IsSpecial()) {
        if (a.IsNaN() || b.IsNaN()) {
            return PropagateNaN(a, b);
        }
        if (a.IsInf()) {
            return b.IsInf() ? DefaultNaN() : Infinity(negative);
        }
        return FromBits(Sign(negative), 0); // finite / infinity
    }
    if (b.sig_ == 0) {
        return a.sig_ == 0 ? DefaultNaN() : Infinity(negative);
    }
    if (a.sig_ == 0) {
        return FromBits(Sign(negative), 0);
    }
    const Unpacked x = a.Unpack();
    const Unpacked y = b.Unpack();
    // x.sig * 2^64 / y.sig lies in [2^63, 2^65): its leading bit first, then
    // 64 more quotient bits and the remainder for the rounding.
    const bool top = x.sig >= y.sig;
    std::uint64_t rem = 0;
    const std::uint64_t q = wide::Divide(top ? x.sig - y.sig : x.sig, 0, y.sig, rem);
    if (top) {
        const std::uint64_t lo = (q << 63) | (rem != 0 ? 1U : 0U);
        return Round(negative, x.exponent - y.exponent - 63, (q >> 1) | kTopBit, lo);
    }
    // The remainder as a fraction of y.sig: half, above or below it, or none.
    std::uint64_t lo = 0;
    if (rem != 0) {
        const std::uint64_t other = y.sig - rem;
        lo = rem > other ? kTopBit | 1U : rem == other ? kTopBit : 1U;
    }
    return Round(negative, x.exponent - y.exponent - 64, q, lo);
}

} // namespace gradijent
