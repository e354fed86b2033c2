/*
 * Carries out extended-precision arithmetic on plain integers, with each number held as a 64-bit
 * significand and a 16-bit word of sign and exponent. Numbers enter through FromIeee or
 * FromUnsigned, which lose no bits of a finite value. Add, Multiply and Divide settle NaNs,
 * infinities and zeros first, then unpack both operands, form a result of up to 128 bits with a
 * sticky last bit, and pass it to Round, the one place where arithmetic results are rounded.
 * ToIeee is the way out and rounds separately for the narrower format. The objects are plain
 * values that share no state.
 */
#pragma once

// x87 extended precision in software: a 64-bit significand with its leading
// bit explicit, a 15-bit biased exponent and a sign, every operation rounded
// once to nearest even, gradual underflow and infinities as the x87 unit gives
// them. It stands in for long double where long double is not that format.

#include <bit>
#include <compare>
#include <cstdint>

#if defined(_MSC_VER) && !defined(__clang__) && defined(_M_X64)
#include <intrin.h>
#endif

namespace gradijent {

namespace wide {

#if defined(__SIZEOF_INT128__) && !defined(GRADIJENT_NO_INT128)
// Also selects the branch of wide::Divide in soft_extended.cpp. Defining GRADIJENT_NO_INT128
// leaves it unset, so that the portable code is built on compilers that do have the type.
#define GRADIJENT_HAVE_INT128 1
__extension__ typedef unsigned __int128 Uint128; // a GCC and Clang extension
#endif

// Full 128-bit product of two 64-bit numbers.
constexpr void Multiply(std::uint64_t a, std::uint64_t b, std::uint64_t& hi, std::uint64_t& lo) {
#if defined(GRADIJENT_HAVE_INT128)
    const Uint128 p = static_cast<Uint128>(a) * b;
    hi = static_cast<std::uint64_t>(p >> 64);
    lo = static_cast<std::uint64_t>(p);
#else
    const std::uint64_t a0 = a & 0xFFFFFFFFU, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFFU, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // Each of the three addends is below 2^32, so the sum cannot overflow 64 bits; its upper half
    // is the carry that goes into hi.
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFU) + (p10 & 0xFFFFFFFFU);
    lo = (middle << 32) | (p00 & 0xFFFFFFFFU);
    hi = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
#endif
}

// (hi:lo) / d for hi < d: the 64-bit quotient, and the remainder in rem.
std::uint64_t Divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d, std::uint64_t& rem);

} // namespace wide

// A finite value is sig_ * 2^(biased exponent - 16383 - 63): 1.0 is stored as se_ 0x3FFF and sig_
// 0x8000000000000000. Biased exponent 0 scales like 1 and marks the denormals, whose top bit is
// clear. Comparison relies on each nonzero value having a single encoding, which the conversions
// and Round keep.
class SoftExtended {
  public:
    static constexpr int kBias = 16383;
    static constexpr std::uint16_t kMaxBiased = 0x7FFF; // infinities and NaNs
    static constexpr std::uint64_t kTopBit = 0x8000000000000000ULL;

    constexpr SoftExtended() = default; // +0

    // The conversions into this class are implicit and exact for finite values and integers, while
    // those back to float and double may round and need a cast.
    constexpr SoftExtended(float v) {
        *this = FromIeee<std::uint32_t, 23, 8>(std::bit_cast<std::uint32_t>(v));
    }
    constexpr SoftExtended(double v) {
        *this = FromIeee<std::uint64_t, 52, 11>(std::bit_cast<std::uint64_t>(v));
    }
    constexpr SoftExtended(int v) : SoftExtended(static_cast<long long>(v)) {}
    constexpr SoftExtended(long v) : SoftExtended(static_cast<long long>(v)) {}
    // Negating in unsigned arithmetic gives the right magnitude for the smallest long long too,
    // 2^63, where -v would overflow.
    constexpr SoftExtended(long long v) {
        *this = FromUnsigned(v < 0, v < 0 ? 0 - static_cast<std::uint64_t>(v)
                                          : static_cast<std::uint64_t>(v));
    }
    constexpr SoftExtended(unsigned v) : SoftExtended(static_cast<unsigned long long>(v)) {}
    constexpr SoftExtended(unsigned long v) : SoftExtended(static_cast<unsigned long long>(v)) {}
    constexpr SoftExtended(unsigned long long v) { *this = FromUnsigned(false, v); }

    // The value with exactly these x87 bits.
    static constexpr SoftExtended FromBits(std::uint16_t sign_exponent, std::uint64_t significand) {
        // The bits are taken as they stand, neither normalized nor checked, so the caller must
        // supply a valid encoding.
        SoftExtended r;
        r.se_ = sign_exponent;
        r.sig_ = significand;
        return r;
    }
    constexpr std::uint16_t SignExponent() const { return se_; }
    constexpr std::uint64_t Significand() const { return sig_; }

    // (hi * 2^64 + lo) * 2^(exponent - 64), hi with its top bit set, rounded to
    // extended: anything below lo's last bit must be or-ed into that bit.
    static constexpr SoftExtended Round(bool negative, std::int32_t exponent, std::uint64_t hi,
                                        std::uint64_t lo) {
        // The top bit of hi weighs 2^(exponent + 63), which fixes the biased exponent. With hi =
        // 2^63 and exponent -63 it is 16383, the encoding of 1.0.
        std::int32_t biased = exponent + 63 + kBias;
        if (biased >= 1) {
            // lo is the fraction of one unit in the last place of hi, and kTopBit is exactly half
            // of it. A tie goes up only from an odd hi, so the result ends up even.
            if (lo > kTopBit || (lo == kTopBit && (hi & 1U) != 0)) {
                if (++hi == 0) {
                    // An increment of all ones wraps to 0; the true value is the next power of
                    // two, so the top bit returns with the exponent one higher.
                    hi = kTopBit;
                    ++biased;
                }
            }
            // Tested after rounding, because the carry above can be what takes the exponent out of
            // range.
            if (biased >= kMaxBiased) {
                return Infinity(negative);
            }
            return FromBits(Sign(negative) | static_cast<std::uint16_t>(biased), hi);
        }
        // Below the normal range: shift onto the denormal grid, then round once.
        const std::int32_t shift = 1 - biased;
        // With a shift of 128 or more the value is below half the smallest denormal unit, or at
        // most reaches lo as a sticky bit, so it rounds to zero with its sign kept.
        if (shift >= 128) {
            lo = (hi | lo) != 0 ? 1U : 0U;
            hi = 0;
        } else if (shift >= 64) {
            const int s = shift - 64;
            // s can be 0 here, and a shift of a 64-bit number by 64 is undefined, hence the test
            // before the shift by 64 - s.
            const bool lost = lo != 0 || (s > 0 && (hi << (64 - s)) != 0);
            lo = (hi >> s) | (lost ? 1U : 0U);
            hi = 0;
        } else {
            const bool lost = (lo << (64 - shift)) != 0;
            lo = (lo >> shift) | (hi << (64 - shift)) | (lost ? 1U : 0U);
            hi >>= shift;
        }
        // hi has moved right by at least one bit, so its top bit is clear and the increment cannot
        // wrap.
        if (lo > kTopBit || (lo == kTopBit && (hi & 1U) != 0)) {
            ++hi;
        }
        // A carry into the top bit makes it the smallest normal number.
        return FromBits(Sign(negative) | ((hi & kTopBit) != 0 ? 1U : 0U), hi);
    }

    static constexpr SoftExtended Infinity(bool negative) {
        return FromBits(Sign(negative) | kMaxBiased, kTopBit);
    }
    // The x87 "indefinite" NaN that invalid operations produce.
    static constexpr SoftExtended DefaultNaN() { return FromBits(0xFFFF, 0xC000000000000000ULL); }

    // With the highest exponent, a significand of exactly kTopBit is an infinity and every other
    // one a NaN, so IsNaN and IsInf divide the special values between them.
    constexpr bool IsNaN() const { return Biased() == kMaxBiased && sig_ != kTopBit; }
    constexpr bool IsInf() const { return Biased() == kMaxBiased && sig_ == kTopBit; }
    constexpr bool IsZero() const { return sig_ == 0 && Biased() != kMaxBiased; }
    constexpr bool SignBit() const { return (se_ & 0x8000U) != 0; }

    explicit constexpr operator float() const {
        return std::bit_cast<float>(ToIeee<std::uint32_t, 23, 8>());
    }
    explicit constexpr operator double() const {
        return std::bit_cast<double>(ToIeee<std::uint64_t, 52, 11>());
    }

    constexpr SoftExtended operator-() const { return FromBits(se_ ^ 0x8000U, sig_); }
    constexpr SoftExtended operator+() const { return *this; }

    friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) {
        return Add(a, b, false);
    }
    friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) {
        return Add(a, b, true);
    }
    friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) {
        return Multiply(a, b);
    }
    // Divide is defined in the .cpp file, so / and /= are not constexpr, unlike the other
    // arithmetic operators.
    friend SoftExtended operator/(SoftExtended a, SoftExtended b) { return Divide(a, b); }
    constexpr SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    constexpr SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    constexpr SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
        if (a.IsNaN() || b.IsNaN()) {
            return false;
        }
        return (a.IsZero() && b.IsZero()) || (a.se_ == b.se_ && a.sig_ == b.sig_);
    }
    friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
        if (a.IsNaN() || b.IsNaN()) {
            return std::partial_ordering::unordered;
        }
        // Must come before the sign test, which would otherwise order -0 below +0.
        if (a.IsZero() && b.IsZero()) {
            return std::partial_ordering::equivalent;
        }
        if (a.SignBit() != b.SignBit()) {
            return a.SignBit() ? std::partial_ordering::less : std::partial_ordering::greater;
        }
        if (a.se_ == b.se_ && a.sig_ == b.sig_) {
            return std::partial_ordering::equivalent;
        }
        // Same sign: the encodings order the magnitudes.
        const bool smaller = a.Biased() != b.Biased() ? a.Biased() < b.Biased() : a.sig_ < b.sig_;
        // For negative numbers the larger magnitude is the lesser value: for -2 and -1 the
        // exponents are 0x4000 and 0x3FFF, smaller is false, the sign bit is set, and the result
        // is less.
        return smaller != a.SignBit() ? std::partial_ordering::less
                                      : std::partial_ordering::greater;
    }

  private:
    // A finite nonzero value as significand * 2^exponent with the top bit set.
    struct Unpacked {
        std::uint64_t sig;
        std::int32_t exponent;
    };

    static constexpr std::uint16_t Sign(bool negative) { return negative ? 0x8000U : 0U; }
    constexpr std::uint16_t Biased() const { return se_ & 0x7FFFU; }
    // Needs a nonzero significand, since a zero one would ask for a shift by 64. Denormals are
    // normalized here, so the exponent may fall below the encodable range: the smallest one, with
    // sig_ 1, becomes 2^63 * 2^-16508.
    constexpr Unpacked Unpack() const {
        const std::int32_t biased = Biased() == 0 ? 1 : Biased();
        const int shift = std::countl_zero(sig_);
        return {sig_ << shift, biased - kBias - 63 - shift};
    }
    constexpr bool IsSpecial() const { return Biased() == kMaxBiased; }

    static constexpr SoftExtended FromUnsigned(bool negative, std::uint64_t magnitude) {
        if (magnitude == 0) {
            return FromBits(Sign(negative), 0);
        }
        // Normalizing moves the leading bit to the top and lowers the exponent by the same count.
        // For 5 the shift is 61, giving biased exponent 16385 and significand 0xA000000000000000.
        const int shift = std::countl_zero(magnitude);
        return FromBits(Sign(negative) | static_cast<std::uint16_t>(kBias + 63 - shift),
                        magnitude << shift);
    }

    // The quiet NaN an operation gives for NaN operands: the one with the larger significand.
    static constexpr SoftExtended PropagateNaN(SoftExtended a, SoftExtended b) {
        const std::uint64_t quiet = 0x4000000000000000ULL;
        if (a.IsNaN() && b.IsNaN()) {
            // The quiet bit is set on both sides before comparing, so it does not influence the
            // choice; on equal significands a is taken.
            const SoftExtended& larger = (a.sig_ | quiet) >= (b.sig_ | quiet) ? a : b;
            return FromBits(larger.se_, larger.sig_ | quiet);
        }
        const SoftExtended& nan = a.IsNaN() ? a : b;
        return FromBits(nan.se_, nan.sig_ | quiet);
    }

    static constexpr SoftExtended Add(SoftExtended a, SoftExtended b, bool subtract) {
        // Subtraction is addition with the sign of b flipped; everything below sees only the
        // flipped b.
        if (subtract) {
            b.se_ ^= 0x8000U;
        }
        if (a.IsSpecial() || b.IsSpecial()) {
            if (a.IsNaN() || b.IsNaN()) {
                // The flip is undone here, so a NaN operand keeps its own sign through a
                // subtraction.
                return PropagateNaN(a, subtract ? -b : b);
            }
            if (a.IsInf() && b.IsInf() && a.SignBit() != b.SignBit()) {
                return DefaultNaN();
            }
            return a.IsInf() ? a : b;
        }
        if (b.sig_ == 0) {
            // x + 0 is x; (+0) + (-0) is +0 when rounding to nearest.
            return a.sig_ == 0 ? FromBits(Sign(a.SignBit() && b.SignBit()), 0) : a;
        }
        if (a.sig_ == 0) {
            // b already carries the flipped sign of a subtraction, so 0 - 3 gives -3.
            return b;
        }
        Unpacked x = a.Unpack();
        Unpacked y = b.Unpack();
        bool negative = a.SignBit();
        const bool same_sign = a.SignBit() == b.SignBit();
        // Ordering by magnitude keeps the subtraction below from going negative, and the result
        // takes the sign of the larger operand.
        if (x.exponent < y.exponent || (x.exponent == y.exponent && x.sig < y.sig)) {
            const Unpacked t = x;
            x = y;
            y = t;
            negative = b.SignBit();
        }
        // y aligned below x in 128 bits, whatever falls off kept as a sticky bit.
        const std::uint32_t d = static_cast<std::uint32_t>(x.exponent - y.exponent);
        std::uint64_t yhi, ylo;
        if (d == 0) {
            yhi = y.sig;
            ylo = 0;
        } else if (d < 64) {
            yhi = y.sig >> d;
            ylo = y.sig << (64 - d);
        } else if (d < 128) {
            yhi = 0;
            // Bits are lost only for d above 64; the test also avoids an undefined shift by 64
            // when d is exactly 64.
            ylo = (y.sig >> (d - 64)) | ((d > 64 && (y.sig << (128 - d)) != 0) ? 1U : 0U);
        } else {
            yhi = 0;
            ylo = 1;
        }
        std::uint64_t hi, lo;
        std::int32_t exponent = x.exponent;
        if (same_sign) {
            lo = ylo;
            hi = x.sig + yhi;
            // An unsigned sum smaller than one of its addends has wrapped, so the 65th bit was
            // carried out and is put back as the top bit after the shift.
            if (hi < x.sig) {
                // Carry out: one bit to the right, the lost bit into the sticky bit.
                lo = (lo >> 1) | (hi << 63) | (lo & 1U);
                hi = (hi >> 1) | kTopBit;
                ++exponent;
            }
        } else {
            // Computes the 128-bit difference x - y: the low word of x is 0, so a nonzero ylo
            // borrows one from the high word. If alignment lost bits, at most one bit of
            // normalizing follows, which leaves the sticky bit far below the rounding point.
            lo = 0 - ylo;
            hi = x.sig - yhi - (ylo != 0 ? 1U : 0U);
            if (hi == 0 && lo == 0) {
                return FromBits(0, 0); // exact cancellation gives +0
            }
            // The leading zeros are counted across both words. For x.sig = 2^63 and y.sig = 2^64 -
            // 1 with d = 1, hi is 0 and lo is 2^63, so the shift is 64 and lo moves up whole.
            const int shift = hi != 0 ? std::countl_zero(hi) : 64 + std::countl_zero(lo);
            if (shift >= 64) {
                hi = lo << (shift - 64);
                lo = 0;
            } else if (shift > 0) {
                hi = (hi << shift) | (lo >> (64 - shift));
                lo <<= shift;
            }
            exponent -= shift;
        }
        return Round(negative, exponent, hi, lo);
    }

    static constexpr SoftExtended Multiply(SoftExtended a, SoftExtended b) {
        const bool negative = a.SignBit() != b.SignBit();
        if (a.IsSpecial() || b.IsSpecial()) {
            if (a.IsNaN() || b.IsNaN()) {
                return PropagateNaN(a, b);
            }
            if (a.IsZero() || b.IsZero()) {
                return DefaultNaN(); // 0 * infinity
            }
            return Infinity(negative);
        }
        if (a.sig_ == 0 || b.sig_ == 0) {
            return FromBits(Sign(negative), 0);
        }
        const Unpacked x = a.Unpack();
        const Unpacked y = b.Unpack();
        std::uint64_t hi = 0, lo = 0;
        wide::Multiply(x.sig, y.sig, hi, lo);
        // Round weighs hi:lo by 2^(exponent - 64), so 64 is added to the exponent of the full
        // product.
        std::int32_t exponent = x.exponent + y.exponent + 64;
        // Both significands are at least 2^63, so the product is at least 2^126 and one shift is
        // enough. It is exact in 128 bits and needs no sticky bit.
        if ((hi & kTopBit) == 0) {
            hi = (hi << 1) | (lo >> 63);
            lo <<= 1;
            --exponent;
        }
        return Round(negative, exponent, hi, lo);
    }

    // Raises no fault: a finite nonzero number over zero gives a signed infinity, and 0 / 0 gives
    // the default NaN.
    static SoftExtended Divide(SoftExtended a, SoftExtended b);

    // kFraction counts the stored fraction bits without the hidden one, so float is 23 and 8,
    // double 52 and 11.
    template <typename Bits, int kFraction, int kExponentBits>
    static constexpr SoftExtended FromIeee(Bits bits) {
        constexpr int kWidth = kFraction + kExponentBits + 1;
        constexpr Bits kFractionMask = (Bits{1} << kFraction) - 1;
        constexpr int kMaxExp = (1 << kExponentBits) - 1;
        constexpr int kIeeeBias = (1 << (kExponentBits - 1)) - 1;
        const bool negative = (bits >> (kWidth - 1)) != 0;
        const int exp = static_cast<int>((bits >> kFraction) & static_cast<Bits>(kMaxExp));
        const std::uint64_t fraction = static_cast<std::uint64_t>(bits & kFractionMask);
        if (exp == kMaxExp) {
            // A NaN payload goes directly below the explicit top bit, and the quiet bit is forced
            // on.
            return fraction == 0
                       ? Infinity(negative)
                       : FromBits(Sign(negative) | kMaxBiased,
                                  kTopBit | 0x4000000000000000ULL | (fraction << (63 - kFraction)));
        }
        if (exp == 0 && fraction == 0) {
            return FromBits(Sign(negative), 0);
        }
        // Normal numbers get their hidden bit made explicit; subnormals have none and use exponent
        // 1. For 1.5f, sig is 0xC00000 and unbiased is -23; the shift of 40 then gives biased
        // exponent 16383.
        const std::uint64_t sig =
            exp == 0 ? fraction : (fraction | (std::uint64_t{1} << kFraction));
        const int unbiased =
            (exp == 0 ? 1 : exp) - kIeeeBias - kFraction; // value = sig * 2^unbiased
        const int shift = std::countl_zero(sig);
        // Subnormals of the source become normal numbers here, because the extended exponent
        // reaches much lower: the smallest float, 2^-149, gets biased exponent 16234.
        return FromBits(Sign(negative) | static_cast<std::uint16_t>(unbiased + 63 - shift + kBias),
                        sig << shift);
    }

    // Rounds to an IEEE binary format once, to nearest even, with its subnormals
    // and overflow to infinity, as a store from the x87 unit does.
    template <typename Bits, int kFraction, int kExponentBits> constexpr Bits ToIeee() const {
        constexpr int kWidth = kFraction + kExponentBits + 1;
        constexpr int kMaxExp = (1 << kExponentBits) - 1;
        constexpr int kIeeeBias = (1 << (kExponentBits - 1)) - 1;
        const Bits sign = SignBit() ? (Bits{1} << (kWidth - 1)) : 0;
        if (IsNaN()) {
            // The left shift drops the explicit top bit, which IEEE formats do not store. The
            // forced quiet bit keeps the fraction nonzero, as the pattern would otherwise read as
            // an infinity.
            return sign | (static_cast<Bits>(kMaxExp) << kFraction) |
                   static_cast<Bits>((sig_ << 1) >> (64 - kFraction)) |
                   (Bits{1} << (kFraction - 1));
        }
        if (IsInf()) {
            return sign | (static_cast<Bits>(kMaxExp) << kFraction);
        }
        if (sig_ == 0) {
            return sign;
        }
        const Unpacked u = Unpack();
        // Value = u.sig * 2^u.exponent; target exponent of the leading bit:
        int exp = u.exponent + 63 + kIeeeBias;
        int drop = 63 - kFraction; // bits of the significand below the target's last bit
        // Each step below exponent 1 costs one more bit. For 2^-149 as a float, exp is -22 and
        // drop grows from 40 to 63, which leaves kept = 1.
        if (exp < 1) {
            drop += 1 - exp;
            exp = 0;
        }
        std::uint64_t kept = 0;
        bool above = false, half = false;
        // The whole significand lies below the last target bit. Only at drop 64 can it reach half
        // a unit: 2^-150 as a float is a tie and goes to the even 0.
        if (drop >= 64) {
            kept = 0;
            half = drop == 64 && u.sig == kTopBit;
            above = drop == 64 && u.sig > kTopBit;
        } else {
            kept = u.sig >> drop;
            const std::uint64_t rest = u.sig << (64 - drop);
            half = rest == kTopBit;
            above = rest > kTopBit;
        }
        if (above || (half && (kept & 1U) != 0)) {
            ++kept;
        }
        // A carry into the hidden bit moves a subnormal up, or the exponent up by one.
        if (exp == 0) {
            return sign |
                   static_cast<Bits>(kept); // kept == 2^kFraction encodes the smallest normal
        }
        // Rounding up a significand of all ones gives 2^(kFraction + 1); the bit shifted out is 0,
        // so nothing is lost.
        if (kept >> (kFraction + 1) != 0) {
            kept >>= 1;
            ++exp;
        }
        // Checked after the carry, so a value that rounds up past the largest finite number
        // becomes an infinity.
        if (exp >= kMaxExp) {
            return sign | (static_cast<Bits>(kMaxExp) << kFraction);
        }
        return sign | (static_cast<Bits>(exp) << kFraction) |
               (static_cast<Bits>(kept) & ((Bits{1} << kFraction) - 1));
    }

    std::uint64_t sig_ = 0;
    // The sign is bit 15 and the biased exponent the lower 15 bits, so -1.0 has 0xBFFF here.
    std::uint16_t se_ = 0;
};

} // namespace gradijent
