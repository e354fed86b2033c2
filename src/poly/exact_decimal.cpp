#include "poly/exact_decimal.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace gradijent {

namespace {

// An unsigned integer of any size, 32-bit limbs, least significant first.
class BigInteger {
  public:
    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t v = static_cast<std::uint64_t>(limb) * factor + carry;
            limb = static_cast<std::uint32_t>(v);
            carry = v >> 32;
        }
        if (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
    }

    void MultiplyByPowerOfTen(long long n) {
        for (; n >= 9; n -= 9) {
            MultiplyAdd(1000000000U, 0);
        }
        static constexpr std::uint32_t kSmall[] = {1,      10,      100,      1000,     10000,
                                                   100000, 1000000, 10000000, 100000000};
        MultiplyAdd(kSmall[n], 0);
    }

    void ShiftLeft(long long bits) {
        const auto whole = static_cast<std::size_t>(bits / 32);
        const int part = static_cast<int>(bits % 32);
        if (part != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - part);
                limb = (limb << part) | carry;
                carry = next;
            }
            if (carry != 0) {
                limbs_.push_back(carry);
            }
        }
        limbs_.insert(limbs_.begin(), whole, 0U);
    }

    void ShiftRightOne() {
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            limbs_[i] >>= 1;
            if (i + 1 < limbs_.size()) {
                limbs_[i] |= limbs_[i + 1] << 31;
            }
        }
        Trim();
    }

    long long BitLength() const {
        if (limbs_.empty()) {
            return 0;
        }
        return static_cast<long long>(limbs_.size()) * 32 - std::countl_zero(limbs_.back());
    }

    bool IsZero() const { return limbs_.empty(); }

    bool Bit(long long i) const {
        const auto limb = static_cast<std::size_t>(i / 32);
        return limb < limbs_.size() && ((limbs_[limb] >> (i % 32)) & 1U) != 0;
    }

    // Whether any bit below position i is set.
    bool AnyBelow(long long i) const {
        const auto whole = static_cast<std::size_t>(i / 32);
        for (std::size_t k = 0; k < whole && k < limbs_.size(); ++k) {
            if (limbs_[k] != 0) {
                return true;
            }
        }
        const int part = static_cast<int>(i % 32);
        return part != 0 && whole < limbs_.size() && (limbs_[whole] & ((1U << part) - 1U)) != 0;
    }

    friend bool operator>=(const BigInteger& a, const BigInteger& b) {
        if (a.limbs_.size() != b.limbs_.size()) {
            return a.limbs_.size() > b.limbs_.size();
        }
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) {
                return a.limbs_[i] > b.limbs_[i];
            }
        }
        return true;
    }

    // *this -= b, for *this >= b.
    void Subtract(const BigInteger& b) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::int64_t v = static_cast<std::int64_t>(limbs_[i]) - borrow -
                             (i < b.limbs_.size() ? static_cast<std::int64_t>(b.limbs_[i]) : 0);
            borrow = v < 0 ? 1 : 0;
            limbs_[i] = static_cast<std::uint32_t>(v + (borrow << 32));
        }
        Trim();
    }

    static BigInteger One() {
        BigInteger r;
        r.limbs_.push_back(1U);
        return r;
    }

  private:
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) {
            limbs_.pop_back();
        }
    }

    std::vector<std::uint32_t> limbs_;
};

// The top 128 bits of n (n has `length` bits, length >= 128 or padded), with
// every lower bit folded into the last one, then rounded.
SoftExtended RoundInteger(const BigInteger& n, long long length, long long binary_exponent) {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
    for (int k = 0; k < 128; ++k) {
        const long long pos = length - 1 - k;
        const bool bit = pos >= 0 && n.Bit(pos);
        if (k < 64) {
            hi = (hi << 1) | (bit ? 1U : 0U);
        } else {
            lo = (lo << 1) | (bit ? 1U : 0U);
        }
    }
    if (length > 128 && n.AnyBelow(length - 128)) {
        lo |= 1U;
    }
    // value = n × 2^binary_exponent = (hi:lo) × 2^(length - 128 + binary_exponent)
    return SoftExtended::Round(false, static_cast<std::int32_t>(length - 64 + binary_exponent), hi,
                               lo);
}

// Decimal exponents beyond which the result is certainly infinite or zero:
// 10^4933 exceeds the largest extended value, 10^-4952 is below half the
// smallest denormal.
constexpr long long kOverflowDecade = 4933;
constexpr long long kUnderflowDecade = -4952;

// No point halfway between two neighbouring extended values has more significant
// decimal digits than this (about 11,520 at the smallest exponent). Digits beyond it
// can only tell on which side of such a point the number lies, and a single nonzero
// digit after them tells the same, so a number of any length costs at most this much.
constexpr std::size_t kDecisiveDigits = 12000;

} // namespace

SoftExtended DecimalToExtended(std::string_view digits, long long exponent10) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) {
        return SoftExtended();
    }
    digits.remove_prefix(first);
    // Trailing zeros only scale.
    const std::size_t last = digits.find_last_not_of('0');
    exponent10 += static_cast<long long>(digits.size() - 1 - last);
    digits = digits.substr(0, last + 1);
    const auto count = static_cast<long long>(digits.size());
    if (count - 1 + exponent10 >= kOverflowDecade) {
        return SoftExtended::Infinity(false);
    }
    if (count + exponent10 <= kUnderflowDecade) {
        return SoftExtended();
    }
    // The last digit is not zero, so what is cut off is not zero either.
    std::string shortened;
    if (digits.size() > kDecisiveDigits) {
        exponent10 += static_cast<long long>(digits.size() - kDecisiveDigits) - 1;
        shortened.assign(digits.substr(0, kDecisiveDigits));
        shortened.push_back('1');
        digits = shortened;
    }
    BigInteger n;
    std::size_t i = 0;
    for (const std::size_t head = digits.size() % 9; i < head; ++i) {
        n.MultiplyAdd(10, static_cast<std::uint32_t>(digits[i] - '0'));
    }
    for (; i < digits.size(); i += 9) { // nine digits per step
        std::uint32_t chunk = 0;
        for (std::size_t k = i; k < i + 9; ++k) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[k] - '0');
        }
        n.MultiplyAdd(1000000000U, chunk);
    }
    if (exponent10 >= 0) {
        n.MultiplyByPowerOfTen(exponent10);
        return RoundInteger(n, n.BitLength(), 0);
    }
    // n / 10^k: scale one of them by a power of two so that the quotient has
    // 66 or 67 bits, divide bit by bit, and keep the remainder as a sticky bit.
    BigInteger d = BigInteger::One();
    d.MultiplyByPowerOfTen(-exponent10);
    const long long shift = 66 + d.BitLength() - n.BitLength();
    if (shift > 0) {
        n.ShiftLeft(shift);
    } else if (shift < 0) {
        d.ShiftLeft(-shift);
    }
    BigInteger q;
    d.ShiftLeft(67);
    for (int bit = 67; bit >= 0; --bit) {
        q.MultiplyAdd(2, 0);
        if (n >= d) {
            n.Subtract(d);
            q.MultiplyAdd(1, 1);
        }
        d.ShiftRightOne();
    }
    // q × 2^-shift, with a sticky bit for the remainder below q's last bit.
    q.MultiplyAdd(2, n.IsZero() ? 0U : 1U);
    return RoundInteger(q, q.BitLength(), -shift - 1);
}

} // namespace gradijent
