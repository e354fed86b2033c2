// Checks the software extended type bit for bit against the x87 unit and
// against Boost.Multiprecision 1.81 on millions of random operands:
//   extended_check [pairs per class]
// Not a CI test: it takes a minute and needs an x86 machine.

#include "poly/exact_decimal.hpp"
#include "poly/soft_extended.hpp"

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/version.hpp>

#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <quadmath.h>
#include <random>
#include <string>

// Draws random operand pairs, runs each operation once on SoftExtended and once on the machine's
// long double, and compares the raw sign, exponent and significand bits. Pair builds operands from
// Significand, Exponent and Make; Hardware and BitsOf carry values between the two types without
// rounding. Every check returns a Tally, with a sample of its results also put to Boost where
// Boost has a counterpart. The decimal check goes against strtold instead. main prints the tallies
// and turns any difference into exit code 1. All draws come from one shared generator, so the
// order of the checks decides which operands each one sees.
static_assert(LDBL_MANT_DIG == 64, "the reference is the x87 unit");
static_assert(BOOST_VERSION >= 108100, "Boost before 1.81 rounds some sums wrongly");

namespace {

using gradijent::SoftExtended;
using Boost = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<64, boost::multiprecision::digit_base_2, void,
                                         std::int16_t, -16382, 16383>,
    boost::multiprecision::et_off>;

// The 80 value bits of an extended. Equality is by bits, so +0 and -0 differ here although they
// compare equal as numbers.
struct Bits {
    std::uint16_t se;
    std::uint64_t sig;
    bool operator==(const Bits&) const = default;
};

// A long double occupies more than the 10 bytes that hold its value. Only those 10 are copied, so
// padding never takes part in a comparison.
Bits BitsOf(long double v) {
    unsigned char raw[sizeof(long double)];
    std::memcpy(raw, &v, sizeof v);
    Bits b{};
    std::memcpy(&b.sig, raw, 8);
    std::memcpy(&b.se, raw + 8, 2);
    return b;
}

Bits BitsOf(SoftExtended v) {
    return {v.SignExponent(), v.Significand()};
}

// The inverse of BitsOf: the same 64 and 16 bits are put in place and the padding is zeroed. No
// arithmetic conversion is involved, so denormals and signed zeros arrive unchanged.
long double Hardware(SoftExtended v) {
    long double r = 0;
    unsigned char raw[sizeof(long double)] = {};
    const std::uint64_t sig = v.Significand();
    const std::uint16_t se = v.SignExponent();
    std::memcpy(raw, &sig, 8);
    std::memcpy(raw + 8, &se, 2);
    std::memcpy(&r, raw, sizeof r);
    return r;
}

// With the exponent field all ones, a significand of just the top bit means infinity; anything
// else is taken as a NaN.
bool IsNaN(Bits b) {
    return (b.se & 0x7FFF) == 0x7FFF && b.sig != 0x8000000000000000ULL;
}

// NaN payloads are not compared with Boost, which has its own.
bool SameValue(Bits a, Bits b) {
    // The float and double loads use this too, so there a NaN on both sides is enough.
    return a == b || (IsNaN(a) && IsNaN(b));
}

// For the decimal check the hardware counter holds the differences from strtold, and the Boost
// counters stay 0.
struct Tally {
    const char* name;
    long long checked = 0;
    long long hardware_mismatches = 0;
    long long boost_checked = 0;
    long long boost_mismatches = 0;
};

// The seed is fixed, so a build repeats the same operands on every run with the same count. One
// draw more or less anywhere shifts all operands after it.
std::mt19937_64 rng(20261215);

// The top bit is always set, as a normal number needs; Make shifts it down for denormals. Half of
// the draws are plain random, the rest are patterns that random bits would hardly ever give.
std::uint64_t Significand() {
    switch (rng() % 4) {
    case 0: { // sparse: few bits, so that halfway cases and exact results occur
        std::uint64_t s = 0x8000000000000000ULL;
        const int n = static_cast<int>(rng() % 4);
        for (int i = 0; i < n; ++i) {
            s |= std::uint64_t{1} << (rng() % 64);
        }
        return s;
    }
    case 1: // runs of ones at the bottom: carries through the whole significand
        // The shift is 1 to 63, which leaves 63 down to 1 low ones: a shift of 61 gives
        // 0x8000000000000007. Half of the time random bits are mixed in above the run.
        return 0x8000000000000000ULL | (~std::uint64_t{0} >> (1 + rng() % 63)) |
               ((rng() & 1) != 0 ? rng() : 0);
    default:
        return rng() | 0x8000000000000000ULL;
    }
}

// Exponent classes: ordinary, the Single edges, the extended edges.
int Exponent() {
    switch (rng() % 8) {
    case 0:
        return static_cast<int>(rng() % 12) + 120; // around the Single overflow edge
    case 1:
        return -static_cast<int>(rng() % 40) - 120; // Single subnormals and below
    case 2:
        return 16383 - static_cast<int>(rng() % 8); // extended overflow
    case 3:
        return -16382 - static_cast<int>(rng() % 70); // extended denormals
    default:
        return static_cast<int>(rng() % 80) - 40;
    }
}

SoftExtended Make(std::uint64_t sig, int exponent, bool negative) {
    // exponent is that of the leading bit; below -16382 the value is a denormal.
    int biased = exponent + SoftExtended::kBias;
    // An exponent of -16383 gives biased 0 and a shift of 1; -16445 gives a shift of 63, which
    // leaves only the lowest bit, the smallest denormal.
    if (biased < 1) {
        const int shift = 1 - biased;
        // Shifting a 64-bit value by 64 or more is undefined in C++, so such exponents are turned
        // into zero explicitly.
        sig = shift >= 64 ? 0 : sig >> shift;
        biased = 0;
    }
    // 0x7FFF is the exponent field of infinities and NaNs, so the largest finite exponent is the
    // ceiling here.
    if (biased > 0x7FFE) {
        biased = 0x7FFE;
    }
    return SoftExtended::FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased),
                                  sig);
}

// A pair whose exponents differ by 0 to 70, the range where alignment matters.
void Pair(SoftExtended& a, SoftExtended& b) {
    const int ea = Exponent();
    const int diff = static_cast<int>(rng() % 71);
    const int eb = (rng() & 1) != 0 ? ea - diff : ea + diff;
    a = Make(Significand(), ea, (rng() & 1) != 0);
    // The clamp keeps b in range after the offset: ea 16380 with diff 70 would give 16450 and
    // becomes 16383. At -16440 a denormal still keeps 6 significant bits.
    b = Make(Significand(), std::max(-16440, std::min(16383, eb)), (rng() & 1) != 0);
    // The special cases below replace b only, and a later one overrides an earlier one.
    // CheckBinary swaps the operands at random so that they also turn up on the left.
    if (rng() % 64 == 0) {
        b = (rng() & 1) != 0 ? a : -a; // exact cancellation and doubling
    }
    if (rng() % 128 == 0) {
        b = SoftExtended((rng() & 1) != 0 ? 0.0 : -0.0);
    }
    if (rng() % 256 == 0) {
        b = SoftExtended((rng() & 1) != 0 ? INFINITY : -INFINITY);
    }
}

// An exponent field of 0 covers zeros as well as denormals, so both are left to the x87 comparison
// alone.
bool BoostComparable(Bits r) {
    // Boost has no denormals; its NaN and infinity checks are by value.
    return (r.se & 0x7FFF) != 0;
}

void Report(const Tally& t) {
    std::printf("%-18s %10lld checked, %lld differ from x87; %10lld against Boost, %lld differ\n",
                t.name, t.checked, t.hardware_mismatches, t.boost_checked, t.boost_mismatches);
}

// The limit of 20 lines is shared by all callers for the whole run. The tallies go on counting
// after it is used up.
void Mismatch(const char* op, SoftExtended a, SoftExtended b, Bits soft, Bits hard) {
    static int shown = 0;
    if (shown++ < 20) {
        std::printf("  %s %04x:%016" PRIx64 " %04x:%016" PRIx64 " soft %04x:%016" PRIx64
                    " x87 %04x:%016" PRIx64 "\n",
                    op, a.SignExponent(), a.Significand(), b.SignExponent(), b.Significand(),
                    soft.se, soft.sig, hard.se, hard.sig);
    }
}

template <typename SoftOp, typename HardOp, typename BoostOp>
Tally CheckBinary(const char* name, long long count, SoftOp soft_op, HardOp hard_op,
                  BoostOp boost_op) {
    Tally t{name};
    for (long long i = 0; i < count; ++i) {
        SoftExtended a, b;
        Pair(a, b);
        if ((rng() & 1) != 0) {
            std::swap(a, b);
        }
        const Bits soft = BitsOf(soft_op(a, b));
        const Bits hard = BitsOf(hard_op(Hardware(a), Hardware(b)));
        ++t.checked;
        // Strict equality: the sign of a zero and the payload of a NaN must match the x87 unit
        // too.
        if (!(soft == hard)) {
            ++t.hardware_mismatches;
            Mismatch(name, a, b, soft, hard);
        }
        const bool operands_normal = BoostComparable(BitsOf(a)) && BoostComparable(BitsOf(b));
        // The operands and the x87 result must all have a nonzero exponent field. Only every
        // fourth pair goes to Boost, whose result is then compared with the software one.
        if (operands_normal && BoostComparable(hard) && i % 4 == 0) {
            const Boost r = boost_op(Boost(Hardware(a)), Boost(Hardware(b)));
            ++t.boost_checked;
            if (!SameValue(BitsOf(static_cast<long double>(r)), soft)) {
                ++t.boost_mismatches;
            }
        }
    }
    return t;
}

Tally CheckStores(long long count) {
    Tally t{"to float/double"};
    for (long long i = 0; i < count; ++i) {
        SoftExtended a, b;
        Pair(a, b);
        const long double h = Hardware(a);
        const float fs = static_cast<float>(a);
        const float fh = static_cast<float>(h);
        const double ds = static_cast<double>(a);
        const double dh = static_cast<double>(h);
        ++t.checked;
        // Comparing bytes instead of values tells -0 from +0 and lets identical NaNs count as
        // equal.
        if (std::memcmp(&fs, &fh, sizeof fs) != 0 || std::memcmp(&ds, &dh, sizeof ds) != 0) {
            ++t.hardware_mismatches;
            Mismatch("store", a, b, BitsOf(SoftExtended(fs)), BitsOf(static_cast<long double>(fh)));
        }
        if (BoostComparable(BitsOf(a)) && !std::isnan(h) && i % 4 == 0) {
            const float fb = Boost(h).convert_to<float>();
            ++t.boost_checked;
            if (std::memcmp(&fs, &fb, sizeof fs) != 0) {
                ++t.boost_mismatches;
            }
        }
    }
    return t;
}

Tally CheckLoadsAndOrder(long long count) {
    Tally t{"from/compare/neg"};
    std::uniform_int_distribution<std::uint32_t> any32;
    for (long long i = 0; i < count; ++i) {
        const std::uint32_t fbits = any32(rng);
        const std::uint64_t dbits = rng();
        float f;
        double d;
        std::memcpy(&f, &fbits, sizeof f);
        std::memcpy(&d, &dbits, sizeof d);
        // The random shift spreads the magnitudes: a shift of 0 keeps all 64 bits, a shift of 63
        // leaves 0 or -1 here and 0 or 1 for u. Every 64-bit integer fits the 64-bit significand
        // exactly, so the integer loads are compared strictly.
        const auto n = static_cast<long long>(rng()) >> (rng() % 64);
        const std::uint64_t u = rng() >> (rng() % 64);
        bool ok = SameValue(BitsOf(SoftExtended(f)), BitsOf(static_cast<long double>(f))) &&
                  SameValue(BitsOf(SoftExtended(d)), BitsOf(static_cast<long double>(d))) &&
                  BitsOf(SoftExtended(n)) == BitsOf(static_cast<long double>(n)) &&
                  BitsOf(SoftExtended(u)) == BitsOf(static_cast<long double>(u));
        SoftExtended a, b;
        Pair(a, b);
        const long double ha = Hardware(a), hb = Hardware(b);
        ok = ok && (a == b) == (ha == hb) && (a < b) == (ha < hb) && (a <= b) == (ha <= hb) &&
             (a > b) == (ha > hb) && (a >= b) == (ha >= hb) && (a != b) == (ha != hb) &&
             BitsOf(-a) == BitsOf(-ha);
        ++t.checked;
        if (!ok) {
            ++t.hardware_mismatches;
            Mismatch("load/compare", a, b, BitsOf(a), BitsOf(ha));
        }
    }
    return t;
}

// A decimal text split as the conversion takes it: "d.ddde-x" into its digits
// and the exponent of the last one.
SoftExtended ConvertText(const std::string& text) {
    std::string digits;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] != '.') {
            digits.push_back(text[i]);
        }
    }
    const long long e = i < text.size() ? std::atoll(text.c_str() + i + 1) : 0;
    const std::size_t point = text.find('.');
    // Example: "1.25e-3" gives the digits "125", e = -3 and fraction = 2, so the call gets 125
    // with exponent -5.
    const long long fraction =
        point == std::string::npos ? 0 : static_cast<long long>(i - point - 1);
    return gradijent::DecimalToExtended(digits, e - fraction);
}

// Random decimal texts, and the exact midpoints between neighbouring extended
// values with texts just above and just below them, against glibc's strtold.
Tally CheckDecimal(long long count) {
    Tally t{"decimal text"};
    char buf[16000];
    for (long long i = 0; i < count; ++i) {
        std::string text;
        if (i % 2 == 0) {
            const int n = 1 + static_cast<int>(rng() % 45);
            for (int k = 0; k < n; ++k) {
                text.push_back(static_cast<char>('0' + rng() % 10));
                if (k == 0 && rng() % 3 == 0) {
                    text.push_back('.');
                }
            }
            // Most exponents stay within 60 either way. One in 16 draws reaches up to 5000, past
            // both ends of the extended range, so overflow and underflow are met too.
            const int range = rng() % 16 == 0 ? 5000 : 60;
            text += "e" + std::to_string(static_cast<int>(rng() % (2 * range + 1)) - range);
        } else {
            SoftExtended a, b;
            Pair(a, b);
            long double low = std::fabs(Hardware(a));
            // LDBL_MAX has no finite neighbour above it, hence no midpoint. Skipped values are not
            // counted as checked.
            if (!std::isfinite(low) || low == LDBL_MAX) {
                continue;
            }
            const long double high = std::nextafterl(low, INFINITY);
            // The midpoint needs 65 significant bits, one more than an extended has. __float128
            // has 113 and the same exponent range, so it holds the midpoint exactly, even between
            // denormals.
            const __float128 mid =
                static_cast<__float128>(low) + (static_cast<__float128>(high) - low) / 2;
            const bool deep = low < 1e-300L || low > 1e300L;
            // Only odd i get here, so 1 in 25 of the deep values is kept.
            if (deep && i % 50 != 1) {
                continue; // long expansions: only a few
            }
            // The midpoint has to be written out in full, or the text would no longer be a tie.
            // Near the denormal end that takes about 11500 digits, hence 12000; for the ordinary
            // exponents of a, 400 are plenty.
            quadmath_snprintf(buf, sizeof buf, "%.*Qe", deep ? 12000 : 400, mid);
            text = buf;
            const std::size_t e = text.find('e');
            std::string mantissa = text.substr(0, e);
            const std::string exponent = text.substr(e);
            // Without the trailing zeros, digits can be appended right behind the last one that
            // counts. From "1.25" the cases below make "1.250001", just above, and "1.249999",
            // just below.
            mantissa.erase(mantissa.find_last_not_of('0') + 1);
            switch (rng() % 3) {
            case 0:
                text = mantissa + exponent;
                break;
            case 1:
                text = mantissa + "0001" + exponent;
                break;
            default: // just below: the last digit one less, then nines
                mantissa.back() = static_cast<char>(mantissa.back() - 1);
                text = mantissa + "9999" + exponent;
                break;
            }
        }
        const Bits soft = BitsOf(ConvertText(text));
        const Bits hard = BitsOf(std::strtold(text.c_str(), nullptr));
        ++t.checked;
        if (!(soft == hard)) {
            ++t.hardware_mismatches;
            if (t.hardware_mismatches < 5) {
                std::printf("  text %.80s... soft %04x:%016" PRIx64 " strtold %04x:%016" PRIx64
                            "\n",
                            text.c_str(), soft.se, soft.sig, hard.se, hard.sig);
            }
        }
    }
    return t;
}

} // namespace

int main(int argc, char** argv) {
    const long long count = argc > 1 ? std::atoll(argv[1]) : 3000000;
    // BOOST_VERSION packs the version into one number: 108100 prints as 1.81.
    std::printf("Software extended against x87 and Boost %d.%d, %lld operand pairs per operation\n",
                BOOST_VERSION / 100000, BOOST_VERSION / 100 % 1000, count);
    // The elements of a braced list are evaluated from left to right, so the checks run in this
    // order. The decimal check gets a tenth of the count because its texts can be thousands of
    // digits long.
    const Tally tallies[] = {
        CheckBinary(
            "add", count, [](SoftExtended a, SoftExtended b) { return a + b; },
            [](long double a, long double b) { return a + b; },
            [](const Boost& a, const Boost& b) { return Boost(a + b); }),
        CheckBinary(
            "subtract", count, [](SoftExtended a, SoftExtended b) { return a - b; },
            [](long double a, long double b) { return a - b; },
            [](const Boost& a, const Boost& b) { return Boost(a - b); }),
        CheckBinary(
            "multiply", count, [](SoftExtended a, SoftExtended b) { return a * b; },
            [](long double a, long double b) { return a * b; },
            [](const Boost& a, const Boost& b) { return Boost(a * b); }),
        CheckBinary(
            "divide", count, [](SoftExtended a, SoftExtended b) { return a / b; },
            [](long double a, long double b) { return a / b; },
            [](const Boost& a, const Boost& b) { return Boost(a / b); }),
        CheckStores(count),
        CheckLoadsAndOrder(count),
        CheckDecimal(count / 10),
    };
    bool all_equal = true;
    for (const Tally& t : tallies) {
        Report(t);
        all_equal = all_equal && t.hardware_mismatches == 0 && t.boost_mismatches == 0;
    }
    std::printf(all_equal ? "ALL EQUAL\n" : "MISMATCHES FOUND\n");
    return all_equal ? 0 : 1;
}
