// The extended arithmetic bit for bit: every row holds the bits the x87 unit
// gives. The rows run on the software type everywhere, and on long double too
// where it is the x87 format, so the table checks itself on x86 machines.

#include "poly/extended.hpp"

#include "poly/arithmetic.hpp"
#include "poly/numbers.hpp"
#include "poly/soft_extended.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace gradijent {
namespace {

struct Bits {
    std::uint16_t se;
    std::uint64_t sig;
    bool operator==(const Bits&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Bits& b) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04X:%016llX", b.se, static_cast<unsigned long long>(b.sig));
    return out << buf;
}

Bits BitsOf(SoftExtended v) {
    return {v.SignExponent(), v.Significand()};
}

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define GRADIJENT_TEST_X87 1
Bits BitsOf(long double v) {
    unsigned char raw[sizeof(long double)];
    std::memcpy(raw, &v, sizeof v);
    Bits b{};
    std::memcpy(&b.sig, raw, 8);
    std::memcpy(&b.se, raw + 8, 2);
    return b;
}
#endif

// One row: a computation in the type under test and the x87 result.
template <typename T> struct Row {
    const char* name;
    T value;
    Bits x87;
};

template <typename T> T P2(int e) { // 2^e, exact
    T r(1);
    const T f(e < 0 ? 0.5 : 2.0);
    for (int i = 0; i < (e < 0 ? -e : e); ++i) {
        r = r * f;
    }
    return r;
}

// Read at run time, so that no compiler folds 0/0 into a NaN of its own sign: the
// unit's default NaN is negative.
volatile int runTimeZero = 0;

template <typename T> std::vector<Row<T>> ArithmeticRows() {
    const T one(1);
    const T zero(runTimeZero);
    return {
        // A 53-bit significand loses 2^-60; 64 bits keep it.
        {"1 + 2^-60", one + P2<T>(-60), {0x3FFF, 0x8000000000000008ULL}},
        // Halfway at 64 bits, ties to even; 113 bits would keep it.
        {"1 + 2^-64", one + P2<T>(-64), {0x3FFF, 0x8000000000000000ULL}},
        {"1 + 3*2^-65", one + T(3) * P2<T>(-65), {0x3FFF, 0x8000000000000001ULL}},
        {"(1 + 2^-63) + 2^-64", (one + P2<T>(-63)) + P2<T>(-64), {0x3FFF, 0x8000000000000002ULL}},
        {"(1 + 2^-63)^2", (one + P2<T>(-63)) * (one + P2<T>(-63)), {0x3FFF, 0x8000000000000002ULL}},
        {"(1 + 2^-33)^2", (one + P2<T>(-33)) * (one + P2<T>(-33)), {0x3FFF, 0x8000000080000000ULL}},
        {"1 / 3", one / T(3), {0x3FFD, 0xAAAAAAAAAAAAAAABULL}},
        {"2^53 + 1 from an integer", T(9007199254740993LL), {0x4034, 0x8000000000000400ULL}},
        // Gradual underflow, and a tie on the denormal grid.
        {"2^-16382 * 2^-20", P2<T>(-16382) * P2<T>(-20), {0x0000, 0x0000080000000000ULL}},
        {"2^-16382 * (1 + 2^-63) / 2",
         P2<T>(-16382) * (one + P2<T>(-63)) * T(0.5),
         {0x0000, 0x4000000000000000ULL}},
        {"2^16383 * 2 overflows", P2<T>(16383) * T(2), {0x7FFF, 0x8000000000000000ULL}},
        // Signed zeros, infinities and the invalid result.
        {"0 * -1", zero * T(-1), {0x8000, 0x0000000000000000ULL}},
        {"1 - 1", one - one, {0x0000, 0x0000000000000000ULL}},
        {"-0 + -0", T(-0.0) + T(-0.0), {0x8000, 0x0000000000000000ULL}},
        {"-0 + 0", T(-0.0) + zero, {0x0000, 0x0000000000000000ULL}},
        {"1 / 0", one / zero, {0x7FFF, 0x8000000000000000ULL}},
        {"-1 / 0", -one / zero, {0xFFFF, 0x8000000000000000ULL}},
        {"0 / 0", zero / zero, {0xFFFF, 0xC000000000000000ULL}},
    };
}

// Stores to Single: halfway points, a double rounding through 53 bits, the
// overflow edge and the subnormals.
template <typename T>
std::vector<std::pair<const char*, std::pair<float, std::uint32_t>>> StoreRows() {
    const T one(1);
    return {
        {"1 + 2^-24", {static_cast<float>(one + P2<T>(-24)), 0x3F800000U}},
        {"1 + 3*2^-24", {static_cast<float>(one + T(3) * P2<T>(-24)), 0x3F800002U}},
        {"1 + 2^-24 + 2^-60", {static_cast<float>(one + P2<T>(-24) + P2<T>(-60)), 0x3F800001U}},
        {"1 + 2^-24 - 2^-60", {static_cast<float>(one + P2<T>(-24) - P2<T>(-60)), 0x3F800000U}},
        {"2^128 - 2^103", {static_cast<float>(P2<T>(128) - P2<T>(103)), 0x7F800000U}},
        {"2^128 - 2^103 - 2^64",
         {static_cast<float>(P2<T>(128) - P2<T>(103) - P2<T>(64)), 0x7F7FFFFFU}},
        {"2^-150", {static_cast<float>(P2<T>(-150)), 0x00000000U}},
        {"3*2^-150", {static_cast<float>(T(3) * P2<T>(-150)), 0x00000002U}},
        {"2^-150 + 2^-200", {static_cast<float>(P2<T>(-150) + P2<T>(-200)), 0x00000001U}},
        {"-0", {static_cast<float>(T(-0.0)), 0x80000000U}},
    };
}

template <typename T> class ExtendedArithmetic : public ::testing::Test {};

#if defined(GRADIJENT_TEST_X87)
using ArithmeticTypes = ::testing::Types<SoftExtended, long double>;
#else
using ArithmeticTypes = ::testing::Types<SoftExtended>;
#endif
TYPED_TEST_SUITE(ExtendedArithmetic, ArithmeticTypes);

TYPED_TEST(ExtendedArithmetic, GivesTheBitsOfTheX87Unit) {
    for (const auto& row : ArithmeticRows<TypeParam>()) {
        EXPECT_EQ(BitsOf(row.value), row.x87) << row.name;
    }
}

TYPED_TEST(ExtendedArithmetic, StoresToSingleAsTheX87Unit) {
    for (const auto& [name, result] : StoreRows<TypeParam>()) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(result.first), result.second) << name;
    }
}

TYPED_TEST(ExtendedArithmetic, ComparesAsTheX87Unit) {
    const TypeParam nan = TypeParam(0) / TypeParam(0);
    const TypeParam one(1);
    EXPECT_TRUE(TypeParam(0.0) == TypeParam(-0.0));
    EXPECT_FALSE(TypeParam(-0.0) < TypeParam(0.0));
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
    EXPECT_FALSE(nan < one || nan > one || nan <= one || nan >= one);
    EXPECT_TRUE(-one < TypeParam(-0.0));
    EXPECT_TRUE(one + P2<TypeParam>(-63) > one);
    EXPECT_TRUE(-(one + P2<TypeParam>(-63)) < -one);
    EXPECT_TRUE(P2<TypeParam>(-16440) > TypeParam(0)); // a denormal
}

// Decimal texts the fast path cannot take: long digit strings, the exact
// midpoint between 1 and its successor and texts just beside it, a value a
// double would round, and the ends of the range.
struct TextRow {
    const char* text;
    Bits x87;
};

const TextRow kTextRows[] = {
    {"0.1", {0x3FFB, 0xCCCCCCCCCCCCCCCDULL}},
    {"123456789012345678901234567890", {0x405F, 0xC77487FB61B9F077ULL}},
    {"0.33333333333333333333333333333333333333333", {0x3FFD, 0xAAAAAAAAAAAAAAABULL}},
    {"1.0000000000000000000542101086242752217003726400434970855712890625",
     {0x3FFF, 0x8000000000000000ULL}},
    {"1.0000000000000000000542101086242752217003726400434970855712890625000001",
     {0x3FFF, 0x8000000000000001ULL}},
    {"1.0000000000000000000542101086242752217003726400434970855712890624999999",
     {0x3FFF, 0x8000000000000000ULL}},
    {"9007199254740993", {0x4034, 0x8000000000000400ULL}},
    {"1e4932", {0x7FFE, 0xD72CB2A95C7EF6CDULL}},
    {"1.19e4932", {0x7FFF, 0x8000000000000000ULL}},
    {"1e-4950", {0x0000, 0x0000000000000003ULL}},
    {"3.6e-4951", {0x0000, 0x0000000000000001ULL}},
    {"1e-4952", {0x0000, 0x0000000000000000ULL}},
    {"-0", {0x8000, 0x0000000000000000ULL}},
};

TEST(ExtendedReadNumber, GivesTheCorrectlyRoundedX87Bits) {
    for (const TextRow& row : kTextRows) {
        EXPECT_EQ(BitsOf(ReadNumber(row.text)), row.x87) << row.text;
    }
}

TEST(ExtendedStore, ZeroTimesMinusOneStoresMinusZero) {
    const float stored = StoreSingle(Extended(0) * Extended(-1));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(stored), 0x80000000U);
}

// The three faults come from the same helpers on both paths.
struct FaultRow {
    const char* name;
    std::function<void()> run;
    FaultKind fault;
};

TEST(ExtendedFaults, RaiseTheMethodsFaults) {
    const Extended huge = FromSoftExtended(SoftExtended::FromBits(0x7FF0, 0x8000000000000000ULL));
    const FaultRow rows[] = {
        {"1 / 0", [] { DivideExt(Extended(1), Extended(0)); }, FaultKind::DivisionByZero},
        {"-1 / -0", [] { DivideExt(Extended(-1), Extended(-0.0)); }, FaultKind::DivisionByZero},
        {"0 / 0", [] { DivideExt(Extended(0), Extended(0)); }, FaultKind::InvalidOperation},
        {"store of 2^128 - 2^103 (rounds up to 2^128)",
         [] { StoreSingle(P2<Extended>(128) - P2<Extended>(103)); }, FaultKind::Overflow},
        {"store of infinity - infinity", [huge] { StoreSingle(huge * huge - huge * huge); },
         FaultKind::InvalidOperation},
        {"huge^3 beyond the extended range", [huge] { PowerExt(huge, 3); }, FaultKind::Overflow},
    };
    for (const FaultRow& row : rows) {
        try {
            row.run();
            ADD_FAILURE() << row.name << ": no fault";
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.kind(), row.fault) << row.name;
        }
    }
    // Just inside the edges nothing is raised.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(
                  StoreSingle(P2<Extended>(128) - P2<Extended>(103) - P2<Extended>(64))),
              0x7F7FFFFFU);
    EXPECT_EQ(BitsOf(DivideExt(Extended(1), Extended(3))), Bits({0x3FFD, 0xAAAAAAAAAAAAAAABULL}));
}

} // namespace
} // namespace gradijent
