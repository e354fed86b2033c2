#include "algebra/terms.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gradijent {
namespace {

struct SplitCase {
    const char* text;
    const char* t1;
    const char* t2;
    const char* t3;
};

const SplitCase kSplitCases[] = {
    {"", "N", "N", "N"},
    {"5", "5", "N", "N"},
    {"-X", "-X", "N", "N"},
    {"X^2", "X^2", "N", "N"},
    {"2X-Y", "2X", "-Y", "N"},
    {"-X^2+3XY-5", "-X^2", "+3XY", "-5"},
    {"X+Y+3-Y^2", "X", "+Y", "+3"}, // the fourth term is not among the three
    {"1.00000-2.00000h", "1.00000", "-2.00000h", "N"},
    {"X+", "X", "N", "N"},         // a trailing lone sign is no term
    {"-X^2+Y", "-X^2", "+Y", "N"}, // a leading sign stays with its term
    {"X^-2+Y", "X^-2", "+Y", "N"}, // a sign after '^' does not cut
    {"X+-3", "X", "+", "-3"},      // a doubled sign leaves a term of a sign alone
    {"+", "+", "N", "N"},          // a one-character text is its own term
};

TEST(SplitThreeTerms, FirstThreeTermsWithTheirSigns) {
    for (const SplitCase& c : kSplitCases) {
        SCOPED_TRACE(c.text);
        const ThreeTerms terms = SplitThreeTerms(c.text);
        EXPECT_EQ(terms.t1, c.t1);
        EXPECT_EQ(terms.t2, c.t2);
        EXPECT_EQ(terms.t3, c.t3);
    }
}

struct AfterThirdCase {
    const char* text;
    const char* head;
    const char* rest;
};

TEST(SplitAfterThirdTerm, CutsBeforeTheFourthTerm) {
    const AfterThirdCase cases[] = {
        {"X^2+2.00000XY+Y^2-6.00000X-6.00000Y+9.00000", "X^2+2.00000XY+Y^2",
         "-6.00000X-6.00000Y+9.00000"},
        {"", "", "N"},
        {"X+Y-3", "X+Y-3", "N"},
        {"X+Y+1-3", "X+Y+1", "-3"},
        {"X^+2+Y-3+4", "X^+2+Y-3", "+4"},
        {"X+Y+1+", "X+Y+1", "+"},
    };
    for (const AfterThirdCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        const std::string rest = SplitAfterThirdTerm(text);
        EXPECT_EQ(text, c.head);
        EXPECT_EQ(rest, c.rest);
    }
}

TEST(SplitAllTerms, EveryTermWithoutLimit) {
    EXPECT_EQ(SplitAllTerms("2X-Y+3+X-1-Y^2+XY"),
              (std::vector<std::string>{"2X", "-Y", "+3", "+X", "-1", "-Y^2", "+XY"}));
    EXPECT_EQ(SplitAllTerms(""), std::vector<std::string>{});
    EXPECT_EQ(SplitAllTerms("7"), std::vector<std::string>{"7"});
    EXPECT_EQ(SplitAllTerms("X+Y+1-3+"), (std::vector<std::string>{"X", "+Y", "+1", "-3"}));
}

TEST(TermsInGroupsOfThree, GroupsEndingInALoneSignKeepTheScalingCut) {
    using Views = std::vector<std::string_view>;
    EXPECT_EQ(TermsInGroupsOfThree("A+B-C+D-E+F-G"),
              (Views{"A", "+B", "-C", "+D", "-E", "+F", "-G"}));
    // "A+B+" is the first group; its lone sign is not a term, while the lone
    // sign that makes up a whole group of its own is.
    EXPECT_EQ(TermsInGroupsOfThree("A+B++C+D"), (Views{"A", "+B", "+C", "+D"}));
    EXPECT_EQ(TermsInGroupsOfThree("A+B+C+"), (Views{"A", "+B", "+C", "+"}));
    EXPECT_EQ(TermsInGroupsOfThree(""), Views{});
}

} // namespace
} // namespace gradijent
