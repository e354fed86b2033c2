/*
 * Checks how a polynomial text such as "3X^2+2XY-Y^2+5" becomes two flat arrays, one with a
 * coefficient per term and one with exponents. A table runs the two counters and then
 * BuildTermArrays on the same text, so the filled arrays must have the sizes the counters gave.
 * The other tests call the parsers with arrays the caller has sized, and take the coefficient text
 * of a single term.
 */
#include "poly/term_arrays.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace gradijent {
namespace {

// Slots and terms differ because a product takes a slot for each letter and a constant takes one
// slot holding 0: "XY+1" has two terms and three slots, 1, 1, 0.
struct ArraysCase {
    const char* text;
    int terms;
    int slots;
    std::vector<float> coefs;
    std::vector<int> exps;
};

const ArraysCase kCases[] = {
    // the worked examples
    {"3X^2+2XY-Y^2+5", 4, 5, {3, 2, -1, 5}, {2, 1, 1, 2, 0}},
    {"-X+0.5Y-2", 3, 3, {-1, 0.5f, -2}, {1, 1, 0}},
    {"X^2+Y^2-4", 3, 3, {1, 1, -4}, {2, 2, 0}},
    {"0-X", 2, 2, {0, -1}, {0, 1}},
    {"XY", 1, 2, {1}, {1, 1}},
    {"2X^+3", 1, 1, {2}, {3}},
    {"X", 1, 1, {1}, {1}},
    // edge cases
    {"", 1, 1, {0}, {0}},
    {"-X-Y", 2, 2, {-1, -1}, {1, 1}},
    {"7", 1, 1, {7}, {0}},
    {"X+5-Y", 3, 3, {1, 5, -1}, {1, 0, 1}},
    {"XY+1", 2, 3, {1, 1}, {1, 1, 0}},
    {"1-YX", 2, 3, {1, -1}, {0, 1, 1}},
    {".5X", 1, 1, {0.5f}, {1}},
    {"+X-Y", 2, 2, {1, -1}, {1, 1}},
    {"X+", 2, 2, {1, 0}, {1, 0}},
    {"-5+X", 2, 2, {-5, 1}, {0, 1}},
    {"0.123456X", 1, 1, {0.123456f}, {1}},
    {"X^12+Y", 2, 2, {1, 1}, {1, 0}}, // the second exponent digit takes a slot; Y's is dropped
    {"X^-2", 1, 1, {1}, {254}},       // a negative exponent lands in an unsigned byte
};

TEST(TermArrays, CountsAndParsesTheNotation) {
    for (const ArraysCase& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CountTerms(c.text), c.terms);
        EXPECT_EQ(CountExponentSlots(c.text), c.slots);
        dNizKoef coefs;
        dNizEksp exps;
        BuildTermArrays(c.text, coefs, exps);
        ASSERT_EQ(coefs.size(), static_cast<std::size_t>(c.terms));
        ASSERT_EQ(exps.size(), static_cast<std::size_t>(c.slots));
        EXPECT_EQ(coefs, c.coefs);
        // Widened to int so that the table can list plain numbers; X^-2 reads back as 256 - 2 =
        // 254.
        EXPECT_EQ(std::vector<int>(exps.begin(), exps.end()), c.exps);
    }
}

TEST(TermArrays, CoefficientTextOfATerm) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},     {"X", "1"},   {"+X", "1"}, {"-X", "-1"},   {"+2X", "+2"}, {"-0.5Y", "-0.5"},
        {"3XY", "3"}, {"-7", "-7"}, {"x", "x"},  {"2.5", "2.5"}, {"+", "+"},
    };
    for (const auto& [term, coefficient] : cases) {
        EXPECT_EQ(TermCoefficientText(term), coefficient) << "term '" << term << "'";
    }
}

TEST(TermArrays, ParseWritesNoMoreThanTheArraysHold) {
    dNizKoef coefs(1, 0.0f);
    dNizEksp exps(1, 0);
    // Three terms meet an array of one element: only the first value is stored, and the values
    // beyond the end are dropped.
    ParseCoefficients("1+2+3", coefs);
    ParseExponents("X^2.5+Y^23-4", exps);
    EXPECT_EQ(coefs, dNizKoef{1});
    EXPECT_EQ(exps, dNizEksp{2});
}

TEST(TermArrays, LowerCaseLettersAreVariablesForTheCounters) {
    EXPECT_EQ(CountExponentSlots("xy+1"), 3);
    dNizEksp exps(3, 0);
    ParseExponents("xy+1", exps);
    EXPECT_EQ(exps, (dNizEksp{1, 1, 0}));
}

} // namespace
} // namespace gradijent
