#include "algebra/h_terms.hpp"
#include "algebra/line_search.hpp"
#include "algebra/penalties.hpp"
#include "algebra/squares.hpp"
#include "algebra/terms.hpp"
#include "poly/arithmetic.hpp"
#include "poly/term_arrays.hpp"

#include "support/random_text.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace gradijent {
namespace {

using test::Guarded;
using test::RandomSingle;

std::string RandomText(std::mt19937& rng, int maxLength = 200) {
    return test::RandomText(rng, test::kAlgebraNotation, maxLength);
}

TEST(RandomText, EveryOperationStaysInsideItsTexts) {
    std::mt19937 rng(20261216);
    for (int round = 0; round < 2000; ++round) {
        const std::string text = RandomText(rng);
        const std::string other = RandomText(rng, 12);
        SCOPED_TRACE(text + " | " + other);
        Guarded([&] { (void)ReadHTerm(text); });
        (void)MultiplyHParts(text, other);
        Guarded([&] { (void)SquareTerm(text); });
        Guarded([&] {
            std::string variable = "N";
            (void)ReadXYTerm(text, variable);
        });
        (void)MultiplyVariables(text, other);
        Guarded([&] { (void)DoubledCrossProducts(text, other); });
        Guarded([&] { (void)SquarePolynomial(text); });
        Guarded([&] { (void)SplitCoefficient(text); });
        Guarded([&] { (void)ScalePolynomial(text, other); });
        Guarded([&] { (void)ScaleHPolynomial(text, other); });
        Guarded([&] { (void)MultiplyByHTerm(text, other, round % 2 == 0); });
        Guarded([&] { (void)MultiplyLinear(text, other); });
        Guarded([&] { (void)MultiplyLinear(other, text); });
        Guarded([&] { (void)SquareLinear(text); });
        Guarded([&] { (void)OptimalStep(text); });
        Guarded([&] { (void)SubstituteLine(text, other, text, {1.0f}, {2}); });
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
