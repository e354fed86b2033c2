#include "algebra/h_terms.hpp"
#include "algebra/line_search.hpp"
#include "algebra/penalties.hpp"
#include "algebra/squares.hpp"
#include "algebra/terms.hpp"
#include "poly/arithmetic.hpp"
#include "poly/term_arrays.hpp"

#include "support/random_text.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace gradijent {
namespace {

using test::Guarded;
using test::RandomSingle;

std::string RandomText(std::mt19937& rng, int maxLength = 200) {
    return test::RandomText(rng, test::kAlgebraNotation, maxLength);
}

// An operation writes only what it read, the notation and the characters of a number's
// text (1.00000E+30, -INF, NAN); a byte from outside its texts would show here, and
// under the sanitizers the read itself. Each is a function of its texts alone, so it
// gives the same text twice.
TEST(RandomText, EveryOperationStaysInsideItsTexts) {
    using Operation = std::pair<const char*, std::function<std::string()>>;
    std::mt19937 rng(20261216);
    for (int round = 0; round < 2000; ++round) {
        const std::string text = RandomText(rng);
        const std::string other = RandomText(rng, 12);
        SCOPED_TRACE(text + " | " + other);
        const std::string allowed = text + other + test::kAlgebraNotation + "EINAF";
        const bool doubled = round % 2 == 0;
        const Operation operations[] = {
            {"ReadHTerm", [&] { return ReadHTerm(text).hpart; }},
            {"MultiplyHParts", [&] { return MultiplyHParts(text, other); }},
            {"SquareTerm", [&] { return SquareTerm(text); }},
            {"ReadXYTerm",
             [&] {
                 std::string variable = "N";
                 (void)ReadXYTerm(text, variable);
                 return variable;
             }},
            {"MultiplyVariables", [&] { return MultiplyVariables(text, other); }},
            {"DoubledCrossProducts", [&] { return DoubledCrossProducts(text, other); }},
            {"SquarePolynomial", [&] { return SquarePolynomial(text); }},
            {"SplitCoefficient", [&] { return SplitCoefficient(text).variable; }},
            {"ScalePolynomial", [&] { return ScalePolynomial(text, other); }},
            {"ScaleHPolynomial", [&] { return ScaleHPolynomial(text, other); }},
            {"MultiplyByHTerm", [&] { return MultiplyByHTerm(text, other, doubled); }},
            {"MultiplyLinear", [&] { return MultiplyLinear(text, other); }},
            {"MultiplyLinear reversed", [&] { return MultiplyLinear(other, text); }},
            {"SquareLinear", [&] { return SquareLinear(text); }},
            {"OptimalStep",
             [&] {
                 (void)OptimalStep(text);
                 return std::string();
             }},
            {"SubstituteLine", [&] { return SubstituteLine(text, other, text, {1.0f}, {2}); }},
        };
        // Not a structured binding: clang 14 cannot capture one in the lambda below.
        for (const auto& entry : operations) {
            SCOPED_TRACE(entry.first);
            const auto& operation = entry.second;
            Guarded([&] {
                const std::string first = operation();
                EXPECT_EQ(first.find_first_not_of(allowed), std::string::npos) << first;
                EXPECT_EQ(operation(), first);
            });
        }
    }
}

TEST(RandomText, ThreeTermsAreTheFirstOfAllTerms) {
    std::mt19937 rng(11);
    for (int round = 0; round < 2000; ++round) {
        const std::string text = RandomText(rng, 30);
        SCOPED_TRACE(text);
        std::vector<std::string> expected = SplitAllTerms(text);
        expected.resize(3, "N");
        const ThreeTerms three = SplitThreeTerms(text);
        EXPECT_EQ((std::vector<std::string>{three.t1, three.t2, three.t3}), expected);
    }
}

// The scaling operations' cut, done the long way: cut after the third term,
// split the head in three, go on with the rest.
std::vector<std::string> GroupsOfThreeTheLongWay(std::string text) {
    std::vector<std::string> terms;
    while (true) {
        const std::string rest = SplitAfterThirdTerm(text);
        const ThreeTerms three = SplitThreeTerms(text);
        for (const std::string* t : {&three.t1, &three.t2, &three.t3}) {
            if (*t != "N") {
                terms.push_back(*t);
            }
        }
        if (rest == "N") {
            return terms;
        }
        text = rest;
    }
}

TEST(RandomText, GroupsOfThreeMatchTheCutAfterTheThirdTerm) {
    std::mt19937 rng(12);
    for (int round = 0; round < 2000; ++round) {
        const std::string text = RandomText(rng, 60);
        if (text.rfind("N", 0) == 0) {
            continue; // a first term "N" is taken for a missing one the long way
        }
        SCOPED_TRACE(text);
        const std::vector<std::string_view> views = TermsInGroupsOfThree(text);
        EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()),
                  GroupsOfThreeTheLongWay(text));
    }
}

// Objectives of any text, with their own arrays and with arrays of the wrong
// size; the line polynomial keeps to h and h^2 and the step faults or not.
TEST(RandomText, LineAndStepForAnyObjective) {
    std::mt19937 rng(13);
    for (int round = 0; round < 2000; ++round) {
        const std::string objective = RandomText(rng);
        SCOPED_TRACE(objective);
        dNizKoef coefs;
        dNizEksp exps;
        Guarded([&] { BuildTermArrays(objective, coefs, exps); });
        const LinePoint line = BuildLinePoint(RandomSingle(rng), RandomSingle(rng),
                                              RandomSingle(rng), RandomSingle(rng));
        Guarded([&] {
            const std::string lineText = SubstituteLine(objective, line.x, line.y, coefs, exps);
            ForEachTerm(lineText, [&](std::string_view term) {
                const HTerm read = ReadHTerm(term);
                EXPECT_TRUE(read.hpart == "N" || read.hpart == "h" || read.hpart == "h^2") << term;
            });
            (void)OptimalStep(lineText);
        });
        const dNizKoef shortCoefs(coefs.size() / 2, 1.0f);
        const dNizEksp shortExps(exps.size() / 2, 2);
        Guarded([&] { (void)SubstituteLine(objective, line.x, line.y, shortCoefs, shortExps); });
    }
}

} // namespace
} // namespace gradijent
